// GBK text helpers: conversion both ways and cutting on character boundaries.
#include <gtest/gtest.h>

#include "foundation/Gbk.h"

using namespace homara;

TEST(Gbk, RoundTripsChineseText) {
  const std::string gbk = Gbk("文件已修改");
  EXPECT_EQ(gbk, "\xCE\xC4\xBC\xFE\xD2\xD1\xD0\xDE\xB8\xC4");
  EXPECT_EQ(GbkToUtf8(gbk), "文件已修改");
}

TEST(Gbk, CutNeverSplitsACharacter) {
  const std::string gbk = Gbk("a中文字");  // 1 + 2 + 2 + 2 bytes
  EXPECT_EQ(CutGbk(gbk, 7), gbk);
  EXPECT_EQ(CutGbk(gbk, 6), gbk.substr(0, 5));
  EXPECT_EQ(CutGbk(gbk, 4), gbk.substr(0, 3));
  EXPECT_EQ(CutGbk(gbk, 0), "");
  // A trailing lone lead byte is dropped rather than kept half.
  EXPECT_EQ(CutGbk("ab\xD6", 7), "ab");
}

TEST(Gbk, InvalidInputIsReplacedNotThrown) {
  EXPECT_EQ(GbkToUtf8("a\xFF"
                      "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8ToGbk("x\xE2\x82\xAC"), "x\x80");  // the euro sign is 0x80 in code page 936
}

TEST(Gbk, Utf16ToGbk) {
  const std::string utf16(
      "\x2D\x4E"
      "a\0",
      4);  // U+4E2D '中', 'a'
  EXPECT_EQ(Utf16LeToGbk(utf16),
            "\xD6\xD0"
            "a");
}

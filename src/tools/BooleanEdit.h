// The scene side of the polygon booleans, shared by the drawing tools' "运算" step and the
// boolean tool: a line replaced by the closed lines of a boolean result.
#pragma once

#include <vector>

namespace homara {

class TBaseBool;
class TLineGL;
class TRootGL;

// Diagnostic operation code of a boolean edit (run log).
inline constexpr unsigned char kBooleanOperationCode = 49;

// Runs `op` (its operands set, A being `operandA`) at the view tolerance. On success every result
// loop, last first, becomes a new closed line with A's name in A's container, faces that used A
// take the last of them, A leaves the document and the new lines are appended to `made`; the
// operands are reset and unused crossing vertices freed either way. False changes nothing.
bool ReplaceByBoolean(TRootGL& root, TBaseBool& op, TLineGL& operandA, std::vector<TLineGL*>& made);

}  // namespace homara

// Sizes, colours and small drawing helpers shared by the compact title controls, so that every
// control draws its bevels, arrows and switch marks alike.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace homara {

inline constexpr int kControlHeight = 17;
inline constexpr int kDefaultTitleWidth = 40;
inline constexpr int kDefaultButtonWidth = 13;
inline constexpr int kSwitchWidth = 15;     // the lock switch at the left of the caption area
inline constexpr int kSwitchHitWidth = 20;  // clicks up to here count as on the switch
inline constexpr int kSpinFirstDelayMs = 400;
inline constexpr int kSpinRepeatMs = 100;
inline constexpr int kDragStepPixels = 3;

// The compact font of the controls (the rows are 17 pixels high).
QFont ControlFont();
// The window colour: background of value areas and of the shared edit.
QColor WindowColour();
// The face colour of captions and buttons.
QColor FaceColour();

// One-pixel bevels: raised for buttons, sunken for value areas and pressed buttons.
void DrawBevel(QPainter& p, const QRect& r, bool sunken);
// A filled arrow head centred in r, pointing up (dir -1) or down (dir 1).
void DrawArrow(QPainter& p, const QRect& r, int dir, bool enabled);
// The lock switch: a small box with a tick when locked.
void DrawSwitch(QPainter& p, const QRect& r, bool locked);
// A 16-bit line pattern drawn as dashes along the middle of r.
void DrawLinePattern(QPainter& p, const QRect& r, unsigned pattern, const QColor& colour);
// A colour stored with red in the low byte.
QColor ColourFromValue(unsigned value);

}  // namespace homara

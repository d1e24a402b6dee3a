// What a line needs to stay in the document, shared by the file reader (which leaves such lines
// out before they are attached) and the document's clean-up after open and merge.
#pragma once

namespace homara {

class TLineGL;

// Open, closed and other lines need two vertices (a closed line of two is kept, as an open line);
// a rectangle exactly four; a circle at least three segments and one vertex per segment; a door
// or window symbol more than three.
bool LineCanStand(const TLineGL& line);

}  // namespace homara

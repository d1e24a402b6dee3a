// The faces that used a line which an edit replaced by another (a boolean result) take the new
// line in its place and are rebuilt.
#pragma once

namespace homara {

class TLineGL;
class TRootGL;

// Called after `replacement` entered the document and before `old` leaves it; only for a line
// that faces use (TLineGL::UsedByFace).
void ReplaceLineInFaces(TRootGL& root, TLineGL& old, TLineGL& replacement);

}  // namespace homara

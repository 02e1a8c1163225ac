// What the text layer's files share inside Files/Font.
#pragma once

namespace runner
{

class CFontKF;

// The font of the operation in progress: the current font when it exists, else the default font
// (built on first need). Null only when the default font could not be built.
CFontKF* Text_ActiveFont();
// The data file's new-format flag: it picks the default font and turns off the legacy '#' line
// breaks.
bool Text_NewFormat();

}  // namespace runner

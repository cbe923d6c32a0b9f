#pragma once

// The names the save and export dialogs write. A dialog's own extension is added when the
// chosen name ends in another one, so that a project saved as "roof.pdf" becomes
// "roof.pdf.dia" and a PDF exported as "roof.dia" becomes "roof.dia.pdf": no dialog ever
// writes a file under the extension of another kind of file.

#include <string>
#include <string_view>

namespace vzdia {

// The chosen path with ".extension" (extension given without the dot) appended unless its
// file name already ends in it (letter case ignored); a name ending in a dot gets the
// extension after that dot. An empty path (a cancelled dialog) stays empty.
std::string WithFileExtension(std::string_view chosen, std::string_view extension);

// Whether the path's file name ends in ".extension" (letter case ignored).
bool HasFileExtension(std::string_view path, std::string_view extension);

}  // namespace vzdia

#pragma once
// The numbers of an export, whatever stream writes them: the library's number writer
// (six significant digits, the bytes a default classic stream gives), behind a
// standard stream's << as behind the chunk writer's own lines.
#include <ios>
#include <locale>

namespace VRQ {

// The classic locale whose number output goes through the library's writer while a
// stream's format is the default one (no width, flags or precision set); any other
// format is the standard one's.
const std::locale& ExportNumberLocale();

// Gives the stream that locale.
void UseExportNumbers(std::ios& stream);

} // namespace VRQ

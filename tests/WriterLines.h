#pragma once
// Every save writes the moment and the machine it was made on into INFO; two saves of the
// same model differ there when a second passes between them. Comparisons of saved text
// leave those lines out.
#include <sstream>
#include <string>

namespace VRQTest {

// Drops the INFO lines that describe the moment of writing (user, host, date, time).
inline std::string WithoutWriterLines(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("\tuser ", 0) == 0 || line.rfind("\thost ", 0) == 0 || line.rfind("\tdate ", 0) == 0 ||
            line.rfind("\ttime ", 0) == 0)
            continue;
        out += line + "\n";
    }
    return out;
}

}  // namespace VRQTest

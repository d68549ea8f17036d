// What the insertion tests share: where the libraries are, and whether one
// is still loaded.
#pragma once

#include <QString>

#include <fstream>
#include <string>

inline QString binFolder() { return qEnvironmentVariable("NARUMO_BIN_DIR"); }
inline QString fixtureFolder() { return QStringLiteral(NARUMO_FIXTURE_DIR); }

// True while a library file is mapped into this process. Read line by
// line: QFile takes /proc files for empty and may stop early.
inline bool isMapped(const QString &fileName)
{
    const std::string needle = "/" + fileName.toStdString();
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with(needle))
            return true;
    }
    return false;
}

// Helpers shared by the tests.
#pragma once

#include <QString>

namespace testsupport {

inline QString sourcePath(const QString& relative) {
    return QStringLiteral(RECHNOLO_SOURCE_DIR "/") + relative;
}

} // namespace testsupport

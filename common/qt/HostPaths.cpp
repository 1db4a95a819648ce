/*
 * Converts host paths between Qt strings and the file layer's 8-bit form: UTF-8 on Windows, Qt's
 * file-name encoding elsewhere.
 */
#include "HostPaths.h"

#include <QCoreApplication>
#include <QFile>

namespace desktop {

QString PathToQt(const std::string& path) {
#ifdef _WIN32
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

std::string PathFromQt(const QString& path) {
#ifdef _WIN32
    return path.toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

std::string ProgramFile() {
    // Goes through PathFromQt, so the file layer can take the result as it is.
    return PathFromQt(QCoreApplication::applicationFilePath());
}

}  // namespace desktop

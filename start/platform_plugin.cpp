/*
 * Finds platform plugins by reading the metadata of the files in the plugin folders. Both public
 * functions share this search, which scans the folders afresh at each call; only the one asking
 * for a failure goes on to load a file.
 */
#include "platform_plugin.h"

#include "display.h"

#include <QDir>
#include <QJsonArray>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

namespace {

// The files whose metadata names `platform`, in the order Qt looks.
QStringList PluginFiles(const std::string& platform) {
    // Empty parts must go: an empty entry would make QDir search the current directory.
    const auto list = [](const char* variable) {
        return QString::fromStdString(EnvironmentVariable(variable).value_or(""))
            .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    };
    // These folders are searched as given, while those of QT_PLUGIN_PATH get "/platforms" added:
    // "/a" becomes "/a/platforms". The order counts, as the first match is the one tried.
    QStringList folders = list("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& folder : list("QT_PLUGIN_PATH")) {
        folders << folder + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    const QString wanted = QString::fromStdString(platform);
    QStringList found;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            // A file that is no plugin has no metadata, so its keys come out empty and it is
            // passed over.
            const QJsonArray keys = QPluginLoader(dir.filePath(file))
                                        .metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            if (std::any_of(keys.begin(), keys.end(), [&](const auto& key) {
                    return key.toString().compare(wanted, Qt::CaseInsensitive) == 0;
                })) {
                found << dir.filePath(file);
            }
        }
    }
    return found;
}

} // namespace

bool PlatformPluginInstalled(const std::string& platform) {
    return !PluginFiles(platform).isEmpty();
}

std::optional<std::string> PlatformPluginFailure(const std::string& platform) {
    const QStringList files = PluginFiles(platform);
    if (files.isEmpty()) {
        return std::nullopt;
    }
    // Tried as a library: a plugin loader shares Qt's failed try, which kept no reason.
    QLibrary library(files.constFirst());
    // QLibrary does not unload when destroyed, so a plugin that loads here stays in the process.
    if (library.load()) {
        return std::nullopt;
    }
    return library.errorString().toStdString();
}

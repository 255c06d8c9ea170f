// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/asset_cleanup.h"

#include <QDir>
#include <QFile>

namespace kv {

namespace {

const char* const kAssetFiles[] = {
    "but1.bmp",   "but2.bmp",      "but3.bmp",      "but4.bmp",      "buto.bmp",   "butq.bmp",
    "p_1.bmp",    "p_2.bmp",       "p_3.bmp",       "p_back.bmp",    "p_take.bmp", "p_start.bmp",
    "zfon.bmp",   "zbar.bmp",      "fon.jpg",       "logo.jpg",      "begin.wav",  "exit.wav",
    "false.wav",  "fonmusic1.wav", "fonmusic2.wav", "fonmusic3.wav", "in.wav",     "out.wav",
    "klick.wav",  "true1.wav",     "true2.wav",     "true3.wav",     "true4.wav",  "x50.wav",
    "yellow.wav", "zal.wav",       "zvon.wav",      "take.wav",      "Thumbs.db",
};

const char* const kSeriesPrefixes[] = {"post", "5Q", "10Q", "15Q"};

} // namespace

void removeUnpackedAssets(const QString& assetFolder) {
    const QDir folder(assetFolder);
    for (const char* name : kAssetFiles)
        QFile::remove(folder.filePath(QString::fromLatin1(name)));
    for (const char* extension : {".jpg", ".bmp"}) {
        for (const char* prefix : kSeriesPrefixes) {
            for (int number = 1;; ++number) {
                const QString path =
                    folder.filePath(QString::fromLatin1(prefix) + QString::number(number) +
                                    QString::fromLatin1(extension));
                if (!QFile::exists(path)) break;
                QFile::remove(path);
            }
        }
    }
    QDir().rmdir(assetFolder); // succeeds only when the folder is empty
}

} // namespace kv

// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrella-paint: draws the game's pictures. Usage:
//   kvadrella-paint STYLE GROUP OUTDIR
// GROUP is "skin" (the screens' pictures), "questions" (pictures beside the questions and
// their number file), "presents" (the shop's pictures, one folder per present) or "icons"
// (the program's icon at the icon theme's sizes).
#include "pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::map<QString, std::function<void(const kv::paint::Style&, const QDir&)>> groups = {
        {"skin", kv::paint::paintSkin},
        {"questions", kv::paint::paintQuestionPictures},
        {"presents", kv::paint::paintPresents},
        {"icons", kv::paint::paintIcons},
    };
    if (args.size() != 4 || !groups.contains(args[2])) {
        std::fprintf(stderr, "usage: kvadrella-paint STYLE skin|questions|presents|icons OUTDIR\n");
        return 2;
    }
    try {
        const auto style = kv::paint::Style::load(args[1]);
        QDir out(args[3]);
        if (!out.mkpath(".")) throw std::runtime_error("cannot create " + args[3].toStdString());
        groups.at(args[2])(style, out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvadrella-paint: %s\n", error.what());
        return 1;
    }
    return 0;
}

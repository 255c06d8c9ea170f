// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the game's start: a bare Qt Widgets program that shows one 800 x 600
// JPEG in a window, and nothing else. Usage: bare_window PICTURE.jpg
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) return 2;
    QLabel picture;
    picture.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    picture.setFixedSize(800, 600);
    picture.show();
    return QApplication::exec();
}

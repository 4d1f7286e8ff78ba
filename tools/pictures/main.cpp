// Paints the room's pictures into FOLDER: 1002.bmp, the back wall's, and 1003.bmp, its
// reflection on the floor. Both are 24-bit BMP files.
#include "floor_picture.h"
#include "wall_picture.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

bool Save(const QImage &picture, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!picture.save(path, "BMP")) {
        std::fprintf(stderr, "kalvix-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kalvix-pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "kalvix-pictures: no folder %s\n", argv[1]);
        return 2;
    }
    const QImage wall = WallPicture(250, 200);
    const QImage floor = FloorPicture(wall);
    return Save(wall, folder, "1002.bmp") && Save(floor, folder, "1003.bmp") ? 0 : 1;
}

// Build tool: writes a C++ source holding PNG icons as 32-bit ARGB pixels, so that the program
// shows them without decoding anything. Usage: pitaro_embed_icons OUTPUT.cpp ICON.png...
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

// Turns each PNG named on the command line into an array of hexadecimal pixel literals. It then
// writes a table with the width, height and array of each, in argument order, and the LargeIcons
// span over it. The exit code is 2 for too few arguments and 1 for a file that cannot be opened or
// read.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: pitaro_embed_icons OUTPUT.cpp ICON.png...\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "pitaro_embed_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by the build from packaging/pitaro.svg.\n#include \"ui/icons.h\"\n\n#include <cstdint>\n\nnamespace {\n\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        const QImage icon = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        // A failed load gives a null image, which stays null through the conversion, so one test
        // covers both.
        if (icon.isNull()) {
            std::fprintf(stderr, "pitaro_embed_icons: cannot read %s\n", argv[i]);
            return 1;
        }
        // Arrays are numbered by argument position, so the first is icon2; its table entry uses
        // the same number.
        out << "const std::uint32_t icon" << i << "[] = {";
        for (int y = 0; y < icon.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
            for (int x = 0; x < icon.width(); ++x)
                out << "0x" << QString::number(row[x], 16) << "u,";
            out << "\n";
        }
        out << "};\n";
        entries << QString("{%1, %2, icon%3}").arg(icon.width()).arg(icon.height()).arg(i);
    }
    out << "\nconst TIconImage icons[] = {" << entries.join(", ") << "};\n\n}  // namespace\n\n"
        << "const std::span<const TIconImage> LargeIcons(icons);\n";
    return 0;
}

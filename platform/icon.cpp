// The window's icon: its small size compiled in, its larger sizes the icon theme's PNG files, each
// read the first time the windowing system asks for its size.
#include "platform/icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Reads a PNG file with Qt's own reader: a reader left to detect the format would load every
// image-format plugin installed to ask each whether it can read the file.
std::unique_ptr<QImageReader> PngReader(const QString& path)
{
    auto reader = std::make_unique<QImageReader>(path, "png");
    reader->setAutoDetectImageFormat(false);
    return reader;
}

class ThemeFilesIconEngine : public QIconEngine {
public:
    struct Size {
        QSize size;
        QString file;  // empty for a size already read
        QPixmap pixmap;
    };

    explicit ThemeFilesIconEngine(std::vector<Size> sizes) : sizes_(std::move(sizes)) {}

    QIconEngine* clone() const override { return new ThemeFilesIconEngine(sizes_); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Size& size : sizes_)
            sizes.append(size.size);
        return sizes;
    }

    // The smallest size at least as large as asked for, scaled down to it, else the largest as it
    // is: at a high scale factor a size is asked for many times larger than any drawn.
    QPixmap pixmap(const QSize& wanted, QIcon::Mode, QIcon::State) override
    {
        if (sizes_.empty())
            return {};
        auto fits = [&wanted](const Size& size) {
            return size.size.width() >= wanted.width() && size.size.height() >= wanted.height();
        };
        auto best = std::find_if(sizes_.begin(), sizes_.end(), fits);
        Size& chosen = best == sizes_.end() ? sizes_.back() : *best;
        if (chosen.pixmap.isNull() && !chosen.file.isEmpty())
            chosen.pixmap = QPixmap::fromImage(PngReader(chosen.file)->read());
        if (chosen.pixmap.isNull() || !fits(chosen) || chosen.size == wanted)
            return chosen.pixmap;
        return chosen.pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    std::vector<Size> sizes_;
};

}  // namespace

QIcon IconWithThemeFiles(const QPixmap& small, const QString& name, const QStringList& folders)
{
    std::vector<ThemeFilesIconEngine::Size> sizes{{small.size(), {}, small}};
    for (const QString& folder : folders) {
        const QDir theme(folder);
        for (const QString& sizeFolder : theme.entryList({"*x*"}, QDir::Dirs)) {
            const QString path = theme.filePath(sizeFolder + "/apps/" + name + ".png");
            if (name.isEmpty() || !QFileInfo::exists(path))
                continue;
            // The header tells the size; the pixels wait until they are asked for. The small size
            // stays first, and those below it are left to the small one scaled.
            const QSize size = PngReader(path)->size();
            if (size.isValid() && size.width() > small.width())
                sizes.push_back({size, path, {}});
        }
        if (sizes.size() > 1)
            break;
    }
    std::sort(sizes.begin(), sizes.end(),
              [](const auto& a, const auto& b) { return a.size.width() * a.size.height() < b.size.width() * b.size.height(); });
    return QIcon(new ThemeFilesIconEngine(std::move(sizes)));
}

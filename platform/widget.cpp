// The Qt widget behind each control: the handle, the layout of aligned children, and texts.
#include "platform/widget.h"

#include <algorithm>

namespace {

// Each child carries its placement as a dynamic property under this name: SetPlacement writes it
// and rearranges the parent at once, and ArrangeChildren reads it back.
const char* const placementProperty = "pitaroPlacement";

}  // namespace

std::unique_ptr<ControlWidget> Wrap(QWidget* widget)
{
    auto wrapped = std::make_unique<ControlWidget>();
    wrapped->widget = widget;
    return wrapped;
}

void SetPlacement(QWidget& child, Placement placement)
{
    child.setProperty(placementProperty, int(placement));
    if (child.parentWidget())
        ArrangeChildren(*child.parentWidget());
}

void ArrangeChildren(QWidget& parent)
{
    QRect free = parent.contentsRect();
    QWidget* client = nullptr;
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        // A child never given a placement has no such property, which reads as 0, Placement::Free,
        // so its geometry is left alone.
        switch (Placement(child->property(placementProperty).toInt())) {
        case Placement::Top:
            child->setGeometry(free.left(), free.top(), free.width(), child->height());
            free.setTop(free.top() + child->height());
            break;
        case Placement::Bottom:
            // QRect's bottom() is the last row inside: with rows 0 to 99, a strip 20 high starts
            // at 80 and leaves 79 as the bottom.
            child->setGeometry(free.left(), free.bottom() + 1 - child->height(), free.width(), child->height());
            free.setBottom(free.bottom() - child->height());
            break;
        case Placement::Client:
            client = child;
            break;
        case Placement::Free:
            break;
        }
    }
    // The client waits until every strip has taken its share, wherever it stands among the
    // children. Strips taller than the parent leave a negative height, cut to 0 here.
    if (client)
        client->setGeometry(free.left(), free.top(), std::max(free.width(), 0), std::max(free.height(), 0));
}

QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

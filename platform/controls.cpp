// Controls on Qt Widgets: the common ground, the layout of aligned controls, and the panel,
// button, label and status bar.
#include "platform/controls.h"
#include "platform/handling.h"
#include "platform/widget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {

// Puts controls over Qt widgets: each constructor creates its Qt widget under the parent control's
// widget, and later calls reach it through the shared handle, cast back unchecked to the type the
// constructor made. A change of bounds lays out the children again. Tab positions are stored on
// the widgets themselves, and the focus chain among siblings is rebuilt from them.
const char* const tabOrderProperty = "pitaroTabOrder";

}  // namespace


TControl::TControl(std::unique_ptr<ControlWidget> widget) : widget_(std::move(widget)) {}

// A parent deletes its Qt children with itself, so a child may already be gone here.
TControl::~TControl() { delete widget_->widget.data(); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    QWidget* widget = widget_->widget;
    // For a window, move places the outer frame, while setGeometry would place the area inside it
    // and leave the title bar above top.
    if (widget->isWindow()) {
        widget->move(left, top);
        widget->resize(width, height);
    } else {
        widget->setGeometry(left, top, width, height);
    }
    ArrangeChildren(*widget);
}

int TControl::Width() const { return widget_->widget->width(); }

int TControl::Height() const { return widget_->widget->height(); }

void TControl::SetAlign(TAlign align)
{
    // Indexed by the value of align, so the entries must keep the order of TAlign's values.
    static constexpr Placement placements[] = {Placement::Free, Placement::Top, Placement::Bottom, Placement::Client};
    SetPlacement(*widget_->widget, placements[align]);
}

void TControl::SetTabOrder(int tabOrder)
{
    QWidget* widget = widget_->widget;
    widget->setProperty(tabOrderProperty, tabOrder);
    QWidget* parent = widget->parentWidget();
    if (!parent)
        return;
    std::vector<QWidget*> ordered;
    for (QObject* object : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        // Siblings that were never given a number are left out of the chain.
        if (sibling && sibling->property(tabOrderProperty).isValid())
            ordered.push_back(sibling);
    }
    // Stable, so siblings with equal numbers keep their order among the parent's children.
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
        return a->property(tabOrderProperty).toInt() < b->property(tabOrderProperty).toInt();
    });
    // Linked front to back, each pair building on the one before: A=2, B=0, C=1 sorts to B, C, A
    // and links B to C, then C to A.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

void TControl::SetFocus() { widget_->widget->setFocus(Qt::OtherFocusReason); }

void TControl::SetEnabled(bool enabled) { widget_->widget->setEnabled(enabled); }

void TControl::SetAccessibleName(const std::string& name) { widget_->widget->setAccessibleName(ToQString(name)); }

TPanel::TPanel(TControl& parent) : TControl(Wrap(new Container<QFrame>(parent.widget().widget.data())))
{
    auto* frame = static_cast<QFrame*>(widget().widget.data());
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
}

TButton::TButton(TControl& parent) : TControl(Wrap(new QPushButton(parent.widget().widget.data())))
{
    QObject::connect(static_cast<QPushButton*>(widget().widget.data()), &QPushButton::clicked, [this] {
        // Tested at each click, so OnClick may be set or replaced after construction.
        if (OnClick)
            Handle([this] { OnClick(this); });
    });
}

void TButton::SetCaption(const std::string& caption)
{
    static_cast<QPushButton*>(widget().widget.data())->setText(ToQString(caption));
}

TLabel::TLabel(TControl& parent) : TControl(Wrap(new QLabel(parent.widget().widget.data()))) {}

void TLabel::SetCaption(const std::string& caption)
{
    auto* label = static_cast<QLabel*>(widget().widget.data());
    label->setText(ToQString(caption));
    // Fits the label to its new text, replacing a size set earlier through SetBounds.
    label->adjustSize();
}

namespace {

// The bar's own line, not a label inside one of the notices it holds.
QLabel* SimpleLine(const TStatusBar& bar)
{
    return bar.widget().widget->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

TStatusBar::TStatusBar(TControl& parent) : TControl(Wrap(new QStatusBar(parent.widget().widget.data())))
{
    auto* bar = static_cast<QStatusBar*>(widget().widget.data());
    bar->setSizeGripEnabled(false);
    // SimpleLine finds this label again, so it must exist before any text or name is set; stretch
    // 1 lets it fill the bar.
    bar->addWidget(new QLabel(bar), 1);
    SetAlign(alBottom);
}

void TStatusBar::SetSimpleText(const std::string& text) { SimpleLine(*this)->setText(ToQString(text)); }

// Set on the label, which screen readers then name by it instead of by its text.
void TStatusBar::SetAccessibleName(const std::string& name) { SimpleLine(*this)->setAccessibleName(ToQString(name)); }


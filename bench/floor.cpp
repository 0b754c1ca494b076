// The floor for start-up: the same window and controls as ピタロ, in bare Qt Widgets, with nothing
// else. Start-up time and memory of the game are measured against this program.
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>

namespace {

class Board : public QWidget {
public:
    explicit Board(QWidget* parent) : QWidget(parent), picture_(640, 640, QImage::Format_RGB32)
    {
        picture_.fill(QColor(0, 128, 0));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int side = std::min(width(), height());
        QPainter(this).drawImage(QRect(0, 0, side, side), picture_);
    }

private:
    QImage picture_;  // the 640 x 640 board picture
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    window.setGeometry(281, 153, 237, 321);
    QFont font;
    font.setFamilies({"IPAPGothic"});
    font.setPixelSize(11);
    window.setFont(font);

    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 237, 42);
    auto* start = new QPushButton("開始", panel);
    start->setGeometry(8, 8, 40, 25);
    auto* pass = new QPushButton("パス", panel);
    pass->setGeometry(56, 8, 43, 25);
    auto* turn = new QLabel("ユーザーの番", panel);
    turn->move(112, 8);
    turn->adjustSize();
    auto* color = new QLabel("あなたの色：白", panel);
    color->move(112, 24);
    color->adjustSize();
    auto* board = new Board(&window);
    board->setGeometry(0, 42, 237, 255);
    auto* status = new QStatusBar(&window);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel("あなた：2　　ＰＣ：2", status), 1);
    status->setGeometry(0, 297, 237, 24);

    window.show();
    return application.exec();
}

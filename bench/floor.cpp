// The toolkit's floor: a bare Qt program that opens one window of the main window's size with
// the same number and kinds of widgets, and does nothing else.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(130, 100, 385, 435);
    int y = 0;
    const auto place = [&](QWidget* widget, int x, int width) {
        widget->setGeometry(x, y, width, 16);
    };
    for (int i = 0; i < 39; ++i, y = (y + 11) % 420)
        place(new QLabel("Label", &window), (i % 3) * 120, 60);
    for (int i = 0; i < 2; ++i)
        place(new QLabel(&window), 250, 30);
    for (int i = 0; i < 13; ++i, y = (y + 31) % 420)
        place(new QLineEdit("0", &window), 70, 40);
    for (int i = 0; i < 2; ++i) {
        auto* group = new QGroupBox("Group", &window);
        group->setGeometry(200 + 96 * i, 88, 89, 105);
        for (int j = 0; j < 3; ++j)
            new QRadioButton(group);
    }
    for (int i = 0; i < 2; ++i)
        place(new QRadioButton(&window), 10, 17);
    for (int i = 0; i < 2; ++i)
        place(new QPushButton("Push", &window), 120 + 150 * i, 140);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    for (int i = 4; i <= 16; ++i)
        combo->addItem(QString::number(i));
    place(combo, 56, 97);
    place(new QWidget(&window), 24, 264);
    window.show();
    return app.exec();
}

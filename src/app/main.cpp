// The desktop program.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
  QLabel placeholder(QStringLiteral("Quorvane"));
  placeholder.resize(400, 200);
  placeholder.show();
  return QApplication::exec();
}

#pragma once

// One running program per user and data folder. A program that starts while another runs hands the
// quote file named on its command line to the running one, which opens it as File > Open would, and
// ends; with no file named, the running program's window comes to the front.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QLocalServer;
class QWidget;

namespace qv::gui {

// The local socket of the program working in a data folder: in $XDG_RUNTIME_DIR when that is set,
// else in the temporary folder, named with the user's id and a digest of the folder's path.
QString instanceServerName(const QString& dataFolder);

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QString serverName, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Start {
    HandedOver,  // a running program took the files: this one ends
    Listening,   // this is the running program now
    Alone,       // no socket could be made: this program runs on its own
  };
  // Hands the files (absolute names) to the running program, or becomes it. Two programs starting at
  // once settle it under a lock file, so that exactly one of them listens; the socket of a program
  // that died is replaced.
  [[nodiscard]] Start start(const QStringList& files);

  // Where the files of later starts go: `open` is called for each, while no modal window is open
  // (until then a file waits), after `window` has been brought to the front.
  void setReceiver(QWidget* window, std::function<void(const QString&)> open);

  const QString& serverName() const { return serverName_; }

 private:
  bool handOver(const QStringList& files) const;
  void receive();
  void deliver();
  void bringForward();

  QString serverName_;
  QLocalServer* server_ = nullptr;
  QWidget* window_ = nullptr;
  std::function<void(const QString&)> open_;
  QStringList pending_;
  bool delivering_ = false;
  QTimer retry_;
};

}  // namespace qv::gui

/*
 * Settles over a local socket whether this program runs or passes its files on. start first tries
 * to hand over and listens only when nobody answers. In the listening program receive collects
 * each request into pending_, and deliver empties that queue through the callback given to
 * setReceiver, waiting while a modal window is open. All of this relies on the Qt event loop.
 */
#include "gui/app/singleinstance.h"

#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>
#include <memory>

namespace qv::gui {

namespace {

// The waits in handOver add up to at most 1000 + 3000 + 1000 = 5000 ms, as long as another starter
// waits for the lock.
constexpr int kConnectMs = 1000;
constexpr int kWriteMs = 3000;
constexpr int kLockMs = 5000;
constexpr int kRetryMs = 250;

// Each file name is sent in UTF-8 and ended by a zero byte, which no file name contains.
QByteArray encode(const QStringList& files) {
  QByteArray bytes;
  for (const QString& f : files) bytes += f.toUtf8() + '\0';
  return bytes;
}

// "a\0b\0" splits into "a", "b" and an empty tail, which is dropped; an empty request gives an
// empty list.
QStringList decode(const QByteArray& bytes) {
  QStringList files;
  for (const QByteArray& part : bytes.split('\0'))
    if (!part.isEmpty()) files << QString::fromUtf8(part);
  return files;
}

}  // namespace

QString instanceServerName(const QString& dataFolder) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
  // The path is made absolute and cleaned first, so "/data/x/../job" and "/data/job" lead to the
  // same socket. Twelve hex digits keep the name short, as Unix socket paths have a small length
  // limit.
  const QByteArray digest =
      QCryptographicHash::hash(QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(12);
  return QDir(folder).filePath(QStringLiteral("quorvane-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest)));
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, &SingleInstance::deliver);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::start(const QStringList& files) {
  // Held until start returns. Without it, two starters could both find no answer, and the second
  // would remove the socket the first had just opened.
  QLockFile lock(serverName_ + QStringLiteral(".lock"));
  const bool locked = lock.tryLock(kLockMs);
  if (handOver(files)) return Start::HandedOver;
  // Another starter may still be setting up its socket, so without the lock nothing is removed or
  // replaced.
  if (!locked) return Start::Alone;
  // Nobody answers on the socket: whatever is left there is of a program that died.
  QLocalServer::removeServer(serverName_);
  server_ = new QLocalServer(this);
  // Takes effect in listen, so it has to be set before; it limits the socket to the current user.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(serverName_)) {
    delete server_;
    server_ = nullptr;
    return Start::Alone;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::receive);
  return Start::Listening;
}

bool SingleInstance::handOver(const QStringList& files) const {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.write(encode(files));
  // With no files there is nothing to write and the wait returns false; the byte count tells this
  // from a real timeout.
  if (!socket.waitForBytesWritten(kWriteMs) && socket.bytesToWrite() > 0) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return true;
}

void SingleInstance::receive() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // The files arrive in pieces; the request is complete when the other program hangs up.
    auto received = std::make_shared<QByteArray>();
    // Both handlers share one buffer per connection, which lives as long as they do.
    connect(socket, &QLocalSocket::readyRead, this, [socket, received] { *received += socket->readAll(); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, received] {
      *received += socket->readAll();
      socket->deleteLater();
      const QStringList files = decode(*received);
      if (files.isEmpty()) {
        bringForward();
        return;
      }
      pending_ << files;
      deliver();
    });
  }
}

void SingleInstance::setReceiver(QWidget* window, std::function<void(const QString&)> open) {
  window_ = window;
  open_ = std::move(open);
  deliver();
}

void SingleInstance::deliver() {
  // open_ may run its own event loop, for instance for a message box, and a request arriving there
  // calls deliver again. That inner call returns here, and the outer loop picks up the new file.
  if (delivering_ || pending_.isEmpty() || !open_) return;
  if (QApplication::activeModalWidget() != nullptr) {
    retry_.start();
    return;
  }
  delivering_ = true;
  bringForward();
  while (!pending_.isEmpty() && QApplication::activeModalWidget() == nullptr) open_(pending_.takeFirst());
  delivering_ = false;
  if (!pending_.isEmpty()) retry_.start();
}

void SingleInstance::bringForward() {
  if (!window_) return;
  // Clears only the minimized flag, so a maximized window comes back maximized.
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace qv::gui

#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the online update tests: it answers GET requests
// from a table of routes (status, body and how the body is sent), records every request
// head, and can act as a proxy that asks for credentials. Runs on the test's event loop.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

namespace vzdia::test {

class TTestHttpServer {
 public:
  enum class TSend {
    Whole,     // the whole body, then the connection closes
    Truncate,  // Content-Length of the whole body, half of it, then the connection closes
    Stall,     // Content-Length of the whole body, StallAfter bytes, then nothing more
  };
  struct TRoute {
    int Status = 200;
    QByteArray Body;
    TSend Send = TSend::Whole;
    int StallAfter = 0;
  };

  TTestHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
  }

  quint16 Port() const { return server_.serverPort(); }
  QUrl Url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(Port()).arg(path));
  }
  void Set(const QString& path, TRoute route) { routes_[QStringLiteral("/") + path] = route; }
  void Remove(const QString& path) { routes_.remove(QStringLiteral("/") + path); }
  // Answers every request with 407 until it carries a Proxy-Authorization header, then with
  // 502 (this proxy reaches nowhere).
  void ActAsProxy() { proxy_ = true; }
  void Close() { server_.close(); }
  const QList<QByteArray>& Requests() const { return requests_; }

 private:
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buffer->left(end);
        buffer->remove(0, end + 4);
        requests_.append(head);
        Answer(socket, head);
      });
    }
  }

  static void Write(QTcpSocket* socket, int status, const QByteArray& body, qsizetype length,
                    const QByteArray& extra = {}) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) +
                      " X\r\nContent-Length: " + QByteArray::number(length) +
                      "\r\nConnection: close\r\n" + extra + "\r\n";
    socket->write(head + body);
  }

  void Answer(QTcpSocket* socket, const QByteArray& head) {
    if (proxy_) {
      if (!head.contains("\r\nProxy-Authorization:"))
        Write(socket, 407, {}, 0, "Proxy-Authenticate: Basic realm=\"test\"\r\n");
      else
        Write(socket, 502, {}, 0);
      socket->disconnectFromHost();
      return;
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = QString::fromUtf8(requestLine.value(1));
    const auto it = routes_.find(QUrl(path).path());
    if (it == routes_.end()) {
      Write(socket, 404, "not found", 9);
      socket->disconnectFromHost();
      return;
    }
    const TRoute& route = *it;
    switch (route.Send) {
      case TSend::Whole:
        Write(socket, route.Status, route.Body, route.Body.size());
        socket->disconnectFromHost();
        break;
      case TSend::Truncate:
        Write(socket, route.Status, route.Body.left(route.Body.size() / 2), route.Body.size());
        socket->disconnectFromHost();
        break;
      case TSend::Stall:
        Write(socket, route.Status, route.Body.left(route.StallAfter), route.Body.size());
        break;
    }
  }

  QTcpServer server_;
  QMap<QString, TRoute> routes_;
  QList<QByteArray> requests_;
  bool proxy_ = false;
};

}  // namespace vzdia::test

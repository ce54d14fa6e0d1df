// Local sockets on Qt: their events come from the event loop, with no one
// polling them, and a handler may drop its own socket.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalSocket.h"
#include "support/SocketProbes.h"

namespace fs = std::filesystem;

namespace {

class LocalSocketGui : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path("/tmp") / ("avsock-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "test.socket").string(); }
  // Runs the event loop until done() or 10 s have passed.
  static bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  fs::path dir_;
};

TEST_F(LocalSocketGui, TheEventLoopDeliversTheConnectionItsTextAndItsEnd) {
  SocketProbe server, client;
  server.Path(Path());
  server.Listen();
  ASSERT_EQ(server.LastErrorCode(), 0);
  ASSERT_TRUE(server.IsListening());
  client.Path(Path());
  client.Connect();
  ASSERT_EQ(client.LastErrorCode(), 0);
  ASSERT_TRUE(RunUntil([&] { return server.connected == 1 && client.connected == 1; }));
  EXPECT_FALSE(server.IsListening());  // one connection per socket
  EXPECT_FALSE(fs::exists(fs::symlink_status(Path())));

  client.Write("hello ");
  client.Write("there");
  client.Flush();
  server.Write("back");
  ASSERT_TRUE(RunUntil([&] { return server.received == "hello there" && client.received == "back"; }));
  client.Close();
  ASSERT_TRUE(RunUntil([&] { return !server.errors.empty(); }));
  EXPECT_EQ(server.errors, std::vector<int>{LocalSocket::LostConnection});
  EXPECT_FALSE(server.IsConnected());
  EXPECT_TRUE(client.errors.empty());
  EXPECT_EQ(server.connected, 1);
  EXPECT_EQ(client.connected, 1);
}

TEST_F(LocalSocketGui, AHandlerMayDropItsSocketAndNothingListensAfter) {
  auto server = std::make_unique<SelfDroppingSocket>();
  server->owner = &server;
  server->Path(Path());
  server->Listen();
  {
    SocketProbe client;
    client.Path(Path());
    client.Connect();
    client.Write("bye");
    client.Close();
  }
  ASSERT_TRUE(RunUntil([&] { return server == nullptr; }));
  // The events left behind touch nothing.
  QCoreApplication::processEvents();
  SocketProbe late;
  late.Path(Path());
  late.Connect();
  EXPECT_EQ(late.LastErrorCode(), LocalSocket::NotFound);
}

}  // namespace

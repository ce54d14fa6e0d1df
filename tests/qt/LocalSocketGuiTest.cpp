// Local sockets on Qt: their events come from the event loop, with no one
// polling them, a listener serves every peer, and a handler may drop its
// own socket.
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

// Each test gets a fresh directory under /tmp and drives probe sockets through listening,
// connecting, writing and closing. The calls themselves report through LastErrorCode at once,
// while connections, text and ends show up in the probes' fields as the Qt event loop runs. So a
// test acts first, then waits in RunUntil for the fields to reach a state, and checks the rest
// after that.
class LocalSocketGui : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps two runs at the same time apart, and the short path fits the small room
    // a Unix socket address has for one.
    dir_ = fs::path("/tmp") / ("avsock-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Replacing the mode sets exactly owner-only access, whatever the umask left on the new
    // directory.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "test.socket").string(); }
  // Runs the event loop until done() or 10 s have passed.
  static bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met by the last pass counts even when the time has run out.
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
  // The size is tested first, so peers[0] is not read while the list is still empty.
  ASSERT_TRUE(RunUntil([&] { return server.peers.size() == 1 && server.peers[0]->connected == 1 && client.connected == 1; }));
  SocketProbe& peer = *server.peers[0];
  EXPECT_TRUE(server.IsListening());  // it serves the next one too
  EXPECT_TRUE(fs::exists(fs::symlink_status(Path())));

  client.Write("hello ");
  // Two writes may arrive in one piece or several; only the joined text "hello there" is checked.
  client.Write("there");
  client.Flush();
  peer.Write("back");
  ASSERT_TRUE(RunUntil([&] { return peer.received == "hello there" && client.received == "back"; }));
  // The client's side ends; the peer still answers, then closes.
  client.EndWriting();
  // Ending the client's writing reaches the peer as LostConnection, yet the other direction stays
  // open: the peer's " and done" must still arrive, and before the client's own end.
  ASSERT_TRUE(RunUntil([&] { return !peer.errors.empty(); }));
  EXPECT_EQ(peer.errors, std::vector<int>{LocalSocket::LostConnection});
  peer.Write(" and done");
  peer.Close();
  ASSERT_TRUE(RunUntil([&] { return !client.errors.empty(); }));
  EXPECT_EQ(client.received, "back and done");
  EXPECT_EQ(client.errors, std::vector<int>{LocalSocket::LostConnection});
  EXPECT_EQ(peer.connected, 1);
  EXPECT_EQ(client.connected, 1);
}

TEST_F(LocalSocketGui, AListenerTakesEveryPeerThatComesAtOnce) {
  SocketProbe server;
  server.Path(Path());
  server.Listen();
  const auto clients = ConnectedProbes(Path(), 20, [](int i) { return std::to_string(i); });
  for (const auto& client : clients) client->Close();
  // A peer's recorded error marks its end, so its text is complete by then. Waiting for the count
  // alone could read a peer too early.
  ASSERT_TRUE(RunUntil([&] {
    if (server.peers.size() < clients.size()) return false;
    for (const auto& p : server.peers)
      if (p->errors.empty()) return false;
    return true;
  }));
  // Peers stand in the order of connection: the one at index 7 must hold "7".
  for (std::size_t i = 0; i < clients.size(); ++i) EXPECT_EQ(server.peers[i]->received, std::to_string(i));
}

TEST_F(LocalSocketGui, AHandlerMayDropItsSocket) {
  auto server = std::make_unique<SelfDroppingSocket>();
  // The socket gets the address of the pointer that owns it, so its handler can destroy it; the
  // wait below ends when that pointer is null.
  server->owner = &server;
  HandingListener listener;
  listener.into = server.get();
  listener.Path(Path());
  listener.Listen();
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
  listener.Close();
  SocketProbe late;
  late.Path(Path());
  late.Connect();
  // The refusal comes from Connect itself, with no turn of the event loop.
  EXPECT_EQ(late.LastErrorCode(), LocalSocket::NotFound);
}

}  // namespace

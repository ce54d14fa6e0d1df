/*
 * Drives local stream sockets and named locks on the real file system, inside the runtime folder
 * of the test world. A probe listens on a path, a second probe connects to the same path, and
 * pumped events fill the listener's peers and each probe's received text. Immediate failures are
 * read from LastErrorCode, while a connection lost later is read from the errors list. The last
 * three tests use the same fixture for NamedMutex and for the private folder that holds its lock
 * files.
 */
#include "platform/LocalSocket.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppFolders.h"
#include "platform/HeadlessPlatform.h"
#include "platform/NamedMutex.h"
#include "support/SocketProbes.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class LocalSocketTest : public TestWorld {
protected:
  std::string SocketPath() const { return (testworld::RuntimeFolder() / "test.socket").string(); }
  // Accepted peers, received text and lost connections are checked only after pumping. A test that
  // passes 2 instead of the default 3 holds the sockets to finishing in two turns.
  void Pump(int times = 3) {
    for (int i = 0; i < times; ++i) Headless().DoEvents();
  }
};

TEST_F(LocalSocketTest, OneConnectionCarriesTextBothWays) {
  SocketProbe server, client;
  server.Path(SocketPath());
  server.Listen();
  ASSERT_EQ(server.LastErrorCode(), 0);
  EXPECT_TRUE(server.IsListening());
  // Only the user may reach the socket file.
  struct stat st{};
  ASSERT_EQ(::stat(SocketPath().c_str(), &st), 0);
  // The mask keeps the group and other bits: 0600 and 0700 both give 0, while 0640 would leave 040
  // and fail.
  EXPECT_EQ(st.st_mode & 077, 0u);

  client.Path(SocketPath());
  client.Connect();
  ASSERT_EQ(client.LastErrorCode(), 0);
  Pump();
  ASSERT_EQ(server.peers.size(), 1u);
  SocketProbe& peer = *server.peers[0];
  EXPECT_TRUE(peer.IsConnected());
  EXPECT_TRUE(server.IsListening());  // the listener goes on
  EXPECT_FALSE(server.IsConnected());
  EXPECT_EQ(peer.connected, 1);
  EXPECT_EQ(client.connected, 1);

  // A stream keeps order but not message boundaries, so the two writes are compared as one joined
  // text, however many reads they arrive in.
  client.Write("hello ");
  client.Write("there");
  client.Flush();
  peer.Write("back");
  Pump();
  EXPECT_EQ(peer.received, "hello there");
  EXPECT_EQ(client.received, "back");

  client.Close();
  Pump();
  // Only the side that did not close is told, and exactly once. It still has to close its own end.
  EXPECT_EQ(peer.errors, std::vector<int>{LocalSocket::LostConnection});
  EXPECT_TRUE(client.errors.empty());
  // Nothing reaches a peer that has gone.
  peer.Write("late");
  EXPECT_EQ(peer.LastErrorCode(), LocalSocket::LostConnection);
  peer.Close();
  EXPECT_FALSE(peer.IsConnected());
}

TEST_F(LocalSocketTest, AListenerServesEveryPeerAndEachGetsItsAnswer) {
  SocketProbe server;
  server.Path(SocketPath());
  server.Listen();
  // The number in each text ties a connection to its client, so that the order of the peers can be
  // checked below.
  const auto clients = ConnectedProbes(SocketPath(), 30, [](int i) { return "message " + std::to_string(i); });
  for (const auto& client : clients) {
    ASSERT_EQ(client->LastErrorCode(), 0);
    // Done writing, still reading: the peer reads the end, then answers.
    client->EndWriting();
  }
  Pump(2);
  // The loop pairs peers[i] with clients[i], so it may run only when both lists have the same
  // length.
  ASSERT_EQ(server.peers.size(), clients.size());
  for (std::size_t i = 0; i < clients.size(); ++i) {
    SocketProbe& peer = *server.peers[i];
    EXPECT_EQ(peer.received, "message " + std::to_string(i)) << "in the order they came";
    // The end of the client's writing is reported as LostConnection, yet this peer can still
    // answer. In the first test the client had closed altogether, and the same write failed.
    EXPECT_EQ(peer.errors, std::vector<int>{LocalSocket::LostConnection});
    peer.Write("answer " + std::to_string(i));
    // Closing straight after the write must not cut the answer short: each client gets its text as
    // well as the loss.
    peer.Close();
  }
  Pump();
  for (std::size_t i = 0; i < clients.size(); ++i) {
    EXPECT_EQ(clients[i]->received, "answer " + std::to_string(i));
    EXPECT_EQ(clients[i]->errors, std::vector<int>{LocalSocket::LostConnection});
  }
  EXPECT_TRUE(server.IsListening());
}

TEST_F(LocalSocketTest, DataBeforeTheCloseIsAllDelivered) {
  SocketProbe server;
  server.Path(SocketPath());
  server.Listen();
  {
    SocketProbe client;
    client.Path(SocketPath());
    client.Connect();
    // The client writes, closes and is destroyed before the test pumps once, so all 100000 bytes
    // must outlive the socket that sent them.
    client.Write(std::string(100000, 'x'));
    client.Close();
  }
  Pump(2);
  ASSERT_EQ(server.peers.size(), 1u);
  EXPECT_EQ(server.peers[0]->received.size(), 100000u);
  EXPECT_EQ(server.peers[0]->errors, std::vector<int>{LocalSocket::LostConnection});
}

TEST_F(LocalSocketTest, FailuresAreCodes) {
  SocketProbe client;
  client.Path(SocketPath());
  client.Connect();  // nobody listens
  EXPECT_EQ(client.LastErrorCode(), LocalSocket::NotFound);
  EXPECT_FALSE(client.IsConnected());
  // Writing without a connection is a misuse of the socket's state, and its code replaces the
  // NotFound left by Connect.
  client.Write("x");
  EXPECT_EQ(client.LastErrorCode(), LocalSocket::InvalidState);

  SocketProbe noPath;
  noPath.Listen();
  EXPECT_EQ(noPath.LastErrorCode(), LocalSocket::InvalidState);
  SocketProbe tooLong;
  // The path has 205 characters, and a Unix socket address on Linux has room for 108 bytes.
  tooLong.Path("/tmp/" + std::string(200, 'a'));
  tooLong.Listen();
  EXPECT_EQ(tooLong.LastErrorCode(), LocalSocket::InvalidState);
  // Immediate failures are told by the code, not by an event.
  EXPECT_TRUE(client.errors.empty() && noPath.errors.empty() && tooLong.errors.empty());
}

TEST_F(LocalSocketTest, ListeningReplacesAStaleSocketAndRemovesItsOwnFile) {
  {
    SocketProbe first;
    first.Path(SocketPath());
    first.Listen();
    // symlink_status looks at the directory entry itself, so even a link leading nowhere would
    // count as existing.
    ASSERT_TRUE(fs::exists(fs::symlink_status(SocketPath())));
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(SocketPath())));
  // A socket file left behind (a program that crashed): listening goes on.
  auto crashed = std::make_unique<SocketProbe>();
  crashed->Path(SocketPath());
  crashed->Listen();
  ASSERT_TRUE(fs::exists(fs::symlink_status(SocketPath())));
  SocketProbe next;
  next.Path(SocketPath());
  // Binding to a path that already exists fails with address in use, so Listen has to replace the
  // file that is there.
  next.Listen();
  EXPECT_EQ(next.LastErrorCode(), 0);
  EXPECT_TRUE(next.IsListening());
  // The old socket going leaves the new one's file alone.
  crashed.reset();
  EXPECT_TRUE(fs::exists(fs::symlink_status(SocketPath())));
  SocketProbe client;
  client.Path(SocketPath());
  // Connecting shows that the remaining file leads to a live listener and is not just a leftover
  // name.
  client.Connect();
  EXPECT_EQ(client.LastErrorCode(), 0);
}

TEST_F(LocalSocketTest, AnEventMayDropItsSocket) {
  auto server = std::make_unique<SelfDroppingSocket>();
  // The socket gets the address of the unique_ptr that owns it, so one of its own events can
  // destroy it.
  server->owner = &server;
  HandingListener listener;
  listener.into = server.get();
  listener.Path(SocketPath());
  listener.Listen();
  SocketProbe client;
  client.Path(SocketPath());
  client.Connect();
  client.Write("bye");
  client.Close();
  // The socket dies inside one of these turns, so whatever called the event must not touch it
  // afterwards.
  Pump();
  EXPECT_EQ(server, nullptr);
}

TEST_F(LocalSocketTest, NamedMutexHasOneHolder) {
  NamedMutex first("test"), second("test");
  EXPECT_TRUE(first.TryEnter());
  // Entering again through the object that already holds the lock succeeds. The second object is
  // refused although it lives in the same process, so the lock belongs to the object.
  EXPECT_TRUE(first.TryEnter());
  EXPECT_FALSE(second.TryEnter());
  EXPECT_TRUE(second.HeldElsewhere());
  {
    NamedMutex other("other");
    EXPECT_TRUE(other.TryEnter());
  }
  auto third = std::make_unique<NamedMutex>("again");
  ASSERT_TRUE(third->TryEnter());
  third.reset();  // dropping the holder frees the lock
  NamedMutex fourth("again");
  EXPECT_TRUE(fourth.TryEnter());
}

TEST_F(LocalSocketTest, ALockFileGoesWithItsHolderAndOneLeftBehindIsTaken) {
  // The lock file is the mutex's name with .lock added, in the folder that AppFolders gives.
  const fs::path file = AppFolders::RuntimeFolder().FsPath() / "left.lock";
  {
    NamedMutex holder("left");
    ASSERT_TRUE(holder.TryEnter());
    EXPECT_TRUE(fs::exists(file));
  }
  EXPECT_FALSE(fs::exists(file));
  // As a process that was killed leaves it: there, but held by nobody.
  std::ofstream(file) << "1\nanimvorlas\n";
  NamedMutex next("left"), other("left");
  // The file's presence alone does not mean the lock is held: the first to enter takes it over,
  // and only then is the other refused.
  EXPECT_TRUE(next.TryEnter());
  EXPECT_FALSE(other.TryEnter());
  EXPECT_TRUE(other.HeldElsewhere());
}

TEST_F(LocalSocketTest, RuntimeFolderIsPrivate) {
  FolderItem dir = AppFolders::RuntimeFolder();
  ASSERT_FALSE(dir.IsNull());
  const fs::path usual = testworld::RuntimeFolder() / "animvorlas";
  EXPECT_EQ(dir.FsPath(), usual);
  struct stat st{};
  ASSERT_EQ(::lstat(dir.FsPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A folder others may enter is passed over, and so is a link: the next
  // name, made private, serves, the same for every call.
  fs::permissions(usual, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // The first folder now has mode 0750, which is no longer private. The second call finds the
  // folder the first one made and accepts it.
  EXPECT_EQ(AppFolders::RuntimeFolder().FsPath(), testworld::RuntimeFolder() / "animvorlas-2");
  EXPECT_EQ(AppFolders::RuntimeFolder().FsPath(), testworld::RuntimeFolder() / "animvorlas-2");
  fs::remove(testworld::RuntimeFolder() / "animvorlas-2");
  fs::create_directory(testworld::RuntimeFolder() / "elsewhere");
  // The link leads to a real folder, so only a check that does not follow links can tell it from
  // one.
  fs::create_directory_symlink(testworld::RuntimeFolder() / "elsewhere", testworld::RuntimeFolder() / "animvorlas-2");
  EXPECT_EQ(AppFolders::RuntimeFolder().FsPath(), testworld::RuntimeFolder() / "animvorlas-3");
  ASSERT_EQ(::lstat((testworld::RuntimeFolder() / "animvorlas-3").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // With every name taken there is none, and the mutex cannot be taken,
  // which is not another holder.
  for (int n = 1; n <= AppFolders::kRuntimeNames; ++n) {
    const fs::path name = n == 1 ? usual : fs::path(usual.string() + "-" + std::to_string(n));
    // This clears the folders and the link made above; for a link, remove_all deletes the link and
    // not its target. A plain file then blocks the name.
    fs::remove_all(name);
    std::ofstream(name) << "a file";
  }
  EXPECT_TRUE(AppFolders::RuntimeFolder().IsNull());
  NamedMutex m("KW2");
  EXPECT_FALSE(m.TryEnter());
  EXPECT_FALSE(m.HeldElsewhere());
}

}  // namespace

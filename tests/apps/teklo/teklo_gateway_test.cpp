// SPDX-License-Identifier: GPL-3.0-or-later
// Teklo through a real gateway: ser2net 4 with telnet(rfc2217) on one end of a pseudo-terminal,
// bootsim on the other; and a scripted Telnet peer that answers with another rate.

#include "teklo_fixture.h"

#include "netport/telnet_codec.h"
#include "support/child_process.h"
#include "support/sim_process.h"
#include "widgets/bar.h"
#include "widgets/led.h"

#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include <asm/termbits.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

using tekloTest::Bytes;
using tekloTest::MakeImage;
using tekloTest::TWindowHarness;
using tekloTest::WaitUntil;
using namespace netport::telnet;

namespace {

// ser2net on `tty` with an RFC 2217 Telnet accepter on a free loopback port. Its own settings
// for the port are 9600 7E2, so that what the pseudo-terminal shows afterwards can only come
// from Teklo's COM-PORT-OPTION.
class TSer2net {
public:
  TSer2net(const QString &dir, const std::string &tty, int port = 0)
      : port_(port ? port : testsupport::FreeLoopbackPort()) {
    const std::string yaml = dir.toStdString() + "/ser2net.yaml";
    {
      std::ofstream out(yaml);
      out << "connection: &boot\n"
          << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << port_ << "\n"
          << "  connector: serialdev," << tty << ",9600e72,local\n"
          << "  options:\n"
          << "    chardelay: false\n";
    }
    process_ = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{"ser2net", "-n", "-d", "-c", yaml},
        dir.toStdString() + "/ser2net.log");
    listening_ = testsupport::WaitForListener(port_, 5000);
  }
  bool Listening() const { return listening_; }
  int Port() const { return port_; }
  QString Url() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port_); }
  void Stop() { process_->Stop(); }

private:
  int port_;
  bool listening_ = false;
  std::unique_ptr<testsupport::ChildProcess> process_;
};

// The pseudo-terminal's own settings, read the way the kernel keeps them (TCGETS2 gives the
// custom rate that termios's speed constants cannot).
struct TTtySettings {
  bool read = false;
  unsigned ispeed = 0, ospeed = 0;
  unsigned cflag = 0;
};

TTtySettings ReadTty(const std::string &path) {
  TTtySettings s;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return s;
  struct termios2 t {};
  if (::ioctl(fd, TCGETS2, &t) == 0) {
    s.read = true;
    s.ispeed = t.c_ispeed;
    s.ospeed = t.c_ospeed;
    s.cflag = t.c_cflag;
  }
  ::close(fd);
  return s;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A Telnet peer that takes the COM-PORT-OPTION but answers every rate with 9600, and has a
// boot loader's announcement ready: it records everything the loader sends.
class TRefusingGateway {
public:
  TRefusingGateway() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    listen(listener_, 1);
    socklen_t len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TRefusingGateway() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  QString Url() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port_); }
  // Everything received, once the loader has closed the connection.
  std::optional<Bytes> Received() {
    if (!closed_)
      return std::nullopt;
    return received_;
  }

private:
  void Serve() {
    pollfd p{listener_, POLLIN, 0};
    while (!stop_ && poll(&p, 1, 50) <= 0) {
    }
    if (stop_)
      return;
    const int c = accept(listener_, nullptr, nullptr);
    Bytes greeting{IAC, DO, 44, IAC, DO, 0, IAC, WILL, 0, '*', 'B', '#'};
    for (const Bytes &r : {Bytes{101, 0, 0, 0x25, 0x80}, Bytes{102, 8}, Bytes{103, 1},
                           Bytes{104, 1}, Bytes{105, 1}}) {
      const Bytes sb = Subnegotiation(44, r);
      greeting.insert(greeting.end(), sb.begin(), sb.end());
    }
    send(c, greeting.data(), greeting.size(), MSG_NOSIGNAL);
    Bytes got;
    uint8_t buf[1024];
    pollfd q{c, POLLIN, 0};
    while (!stop_) {
      if (poll(&q, 1, 50) <= 0)
        continue;
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0)
        break;
      got.insert(got.end(), buf, buf + n);
    }
    close(c);
    received_ = got;
    closed_ = true;
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> closed_{false};
  Bytes received_; // written before closed_ is set
};

} // namespace

class TekloGatewayTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("ser2net")).isEmpty() &&
        !QFile::exists(QStringLiteral("/usr/sbin/ser2net")))
      QSKIP("ser2net is not installed");
  }

  // The full image, and one of 0xFF bytes almost throughout (each doubled on the wire), reach
  // the boot loader byte for byte; the pseudo-terminal was set to 56000 8N1 by the gateway.
  void imagesArriveWholeThroughSer2net_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("allFF");
    QTest::newRow("full 262144 bytes") << 262144 << false;
    QTest::newRow("30000 bytes of 0xFF") << 30000 << true;
  }
  void imagesArriveWholeThroughSer2net() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    QFETCH(int, size);
    QFETCH(bool, allFF);
    TWindowHarness h;
    Bytes image = MakeImage(std::size_t(size));
    if (allFF) {
      std::fill(image.begin(), image.end() - 8, 0xFF);
      image[image.size() / 2] = 0x00; // one hole, so an offset error shows
    }
    const QString path = h.WriteFile("image.bin", image);
    testsupport::SimProcess sim(BOOTSIM_PATH,
                                {"--expect", path.toStdString(), "--timeout", "240"});
    TSer2net gateway(h.dir.path(), sim.LinkPath());
    QVERIFY(gateway.Listening());
    h.window->ComPort1().SetPort(gateway.Url());
    h.Open(path);
    QVERIFY(!h.window->rede()->isHidden());
    QVERIFY(WaitUntil([&] { return h.window->ComPort1().Connected() && h.window->led()->isOn(); },
                      5000));
    const TTtySettings tty = ReadTty(sim.LinkPath());
    QVERIFY(tty.read);
    QCOMPARE(tty.ospeed, 56000u);
    QCOMPARE(tty.ispeed, 56000u);
    QCOMPARE(tty.cflag & CSIZE, unsigned(CS8));
    QCOMPARE(tty.cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    QVERIFY(WaitUntil([&] { return h.window->ok()->isOn(); }, 240000));
    QVERIFY2(h.messages.empty(), h.messages.empty() ? "" : qPrintable(h.messages[0].detail));
    const auto exit = sim.WaitForExit(std::chrono::seconds(10));
    const QString output = QString::fromStdString(sim.Output());
    QVERIFY2(exit && *exit == 0, qPrintable(output));
    QVERIFY2(output.contains("transfer complete: " + QString::number(size) + " bytes"),
             qPrintable(output));
    QVERIFY2(output.contains("image matches"), qPrintable(output));
    const QString status = h.window->rede()->text();
    QVERIFY2(status.startsWith("Rede: "), qPrintable(status));
    QVERIFY2(status.contains(" por bloco"), qPrintable(status));
    // ser2net 4.3 leaves DTR and RTS unanswered: a warning, no refusal.
    QVERIFY2(status.contains("Aviso: o gateway não confirmou DTR e RTS inativos"),
             qPrintable(status));
#endif
  }

  // A gateway that sets another rate: the operator is told why, and the boot loader's
  // announcement gets no answer at all.
  void aGatewayAnsweringAnotherRateGetsNothing() {
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(4096));
    TRefusingGateway gateway;
    h.window->ComPort1().SetPort(gateway.Url());
    h.Open(path);
    QVERIFY(WaitUntil([&] { return !h.messages.empty(); }, 5000));
    QCOMPARE(h.messages[0].text, QString::fromUtf8(teklo::TForm1::PortRefusedMessage));
    QVERIFY2(h.messages[0].detail.contains(
                 "o gateway pôs velocidade 9600 baud em vez de 56000 na porta remota"),
             qPrintable(h.messages[0].detail));
    QVERIFY2(h.messages[0].detail.contains("Nada foi enviado ao equipamento."),
             qPrintable(h.messages[0].detail));
    QCOMPARE(h.setupCalls.size(), std::size_t(1)); // as for a port that cannot be opened
    QVERIFY(!h.window->ComPort1().Connected());
    QVERIFY(!h.window->led()->isOn());
    std::optional<Bytes> sent;
    QVERIFY(WaitUntil([&] { return (sent = gateway.Received()).has_value(); }, 3000));
    // Telnet negotiation only: every byte belongs to an IAC sequence, no "A", no block.
    std::string data;
    struct TIgnore : TDecoderSink {
      void OnNegotiation(uint8_t, uint8_t) override {}
      void OnSubnegotiation(uint8_t, const TBytes &) override {}
    } ignore;
    TDecoder decoder;
    decoder.SetBinaryReceive(true);
    decoder.Feed(*sent, data, ignore);
    QVERIFY(!sent->empty());
    QCOMPARE(data.size(), std::size_t(0));
  }

  // The gateway goes away in mid-transfer: reported as a lost line with the reason, the
  // program idles, and once the gateway is back a reload completes the transfer.
  void aDroppedConnectionIsReportedAndARestartCompletes() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(60000));
    testsupport::SimProcess sim(BOOTSIM_PATH, {"--pace", "--expect", path.toStdString(),
                                               "--timeout", "120"});
    auto gateway = std::make_unique<TSer2net>(h.dir.path(), sim.LinkPath());
    QVERIFY(gateway->Listening());
    const int port = gateway->Port();
    h.window->ComPort1().SetPort(gateway->Url());
    h.Open(path);
    QVERIFY(WaitUntil([&] { return h.window->barra()->value() > 10; }, 30000));
    QVERIFY(h.window->barra()->value() < 100);
    gateway->Stop();
    QVERIFY(WaitUntil([&] { return !h.messages.empty(); }, 5000));
    QCOMPARE(h.messages[0].text, QString::fromUtf8(teklo::TForm1::LineLostMessage));
    QVERIFY2(h.messages[0].detail.contains("127.0.0.1:" + QString::number(port) +
                                           ": o gateway fechou a conexão"),
             qPrintable(h.messages[0].detail));
    QVERIFY(!h.window->ComPort1().Connected());
    // Nothing left watching a dead socket: the window idles.
    const double cpuBefore = CpuSeconds();
    QTest::qWait(1000);
    QVERIFY2(CpuSeconds() - cpuBefore < 0.2, "the window keeps working after the loss");

    gateway = std::make_unique<TSer2net>(h.dir.path(), sim.LinkPath(), port);
    QVERIFY(gateway->Listening());
    QCOMPARE(sim.SendCommand("restart"), std::string("ok")); // the controller restarts
    h.window->AbColBitBtn2Click();
    QVERIFY(WaitUntil([&] { return h.window->ok()->isOn(); }, 60000));
    QCOMPARE(h.messages.size(), std::size_t(1));
    const auto exit = sim.WaitForExit(std::chrono::seconds(10));
    const QString output = QString::fromStdString(sim.Output());
    QVERIFY2(exit && *exit == 0, qPrintable(output));
    QVERIFY2(output.contains("transfer complete: 60000 bytes"), qPrintable(output));
    QVERIFY2(output.contains("image matches"), qPrintable(output));
#endif
  }
};

QTEST_MAIN(TekloGatewayTest)
#include "teklo_gateway_test.moc"

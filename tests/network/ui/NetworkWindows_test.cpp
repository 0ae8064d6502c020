// The Entrez dialog, opened twice: its lists, the qualifier and mode
// clicks, Form URL and Retrieve against the local E-utilities stand-in.
#include "network/ui/NetProgress.h"
#include "network/ui/frmEntrez.h"
#include "network/ui/frmFTP.h"
#include "network/GenBankDbRead.h"

#include "../LocalServer.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "formats/cSeqFmt.h"
#include "platform/ScriptedUi.h"
#include "platform/SecretStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

namespace {

// Watches for the progress window of a network wait; once it is on screen,
// runs the action (pressing its Cancel button, closing the dialog...).
class WhenWaiting {
public:
  explicit WhenWaiting(std::function<void()> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      NetProgress *p = NetProgress::Running();
      if (bDone || !p || !p->Window() || !p->Window()->isVisible()) return;
      bDone = true;
      act_();
    });
    timer_.start(20);
  }
  bool bDone = false;

private:
  std::function<void()> act_;
  QTimer timer_;
};

void PressCancel() {
  QPushButton *b = NetProgress::Running()->Window()->findChild<QPushButton *>();
  QVERIFY(b);
  QCOMPARE(b->text(), QStringLiteral("Cancel"));
  b->click();
}

// The E-utilities stand-in, logging into dir.
std::unique_ptr<NetTest::LocalServer> StandIn(const TestSupport::ScratchDir &dir) {
  return std::make_unique<NetTest::LocalServer>(
      NetTest::kScripts + "entrez_server.py",
      std::vector<std::string>{dir / "requests.log", std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbrod1.gb"});
}

// A server that takes connections and never says a word.
class MuteServer {
public:
  MuteServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~MuteServer() { ::close(fd_); }
  int Port() const { return port_; }

private:
  int fd_ = -1;
  int port_ = 0;
};

} // namespace

class NetworkWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void entrezDialogListsAndClicks() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    for (int round = 0; round < 2; ++round) {
      frmEntrez d("/nonexistent/out.txt");
      d.show();
      QCOMPARE(d.windowTitle(), QStringLiteral("Entrez options"));
      QCOMPARE(d.cboDB->count(), 4);
      QCOMPARE(d.cboDB->currentText(), QStringLiteral("nuccore"));
      QCOMPARE(d.cboDocType->currentText(), QStringLiteral("GB"));
      QCOMPARE(d.cboQualifier->count(), 25);
      QVERIFY(d.optUID->isChecked());
      QCOMPARE(d.txtDispMax->text(), QStringLiteral("100"));
      QVERIFY(!d.txtProxy->isVisible());

      d.cboDB->setCurrentIndex(1);
      emit d.cboDB->activated(1);
      QCOMPARE(d.cboDocType->count(), 1);
      QCOMPARE(d.cboDocType->currentText(), QStringLiteral("FASTA"));
      d.cboDB->setCurrentIndex(2);
      emit d.cboDB->activated(2);
      QCOMPARE(d.cboDocType->currentText(), QStringLiteral("GenBank"));

      // A qualifier is added only to a term that is there.
      d.cboQualifier->setCurrentIndex(6);
      emit d.cboQualifier->activated(6);
      QCOMPARE(d.txtTerm->toPlainText(), QString());
      d.txtTerm->setPlainText("ZFX");
      emit d.cboQualifier->activated(6);
      emit d.cboQualifier->activated(6);
      QCOMPARE(d.txtTerm->toPlainText(), QStringLiteral("ZFX[GENE][GENE]"));

      d.optGeneral->click();
      QVERIFY(d.lblTerm->text().startsWith("Enter below the search terms"));
      QVERIFY(d.CurrentQuery().bGeneral);
      d.optProxy->click();
      QVERIFY(d.txtProxy->isVisible());
      d.txtProxy->setText(" proxy.lab:3128 ");
      QCOMPARE(QString::fromStdString(d.CurrentOptions().sProxy), QStringLiteral("proxy.lab:3128"));
      d.optDefault->click();
      QVERIFY(d.CurrentOptions().sProxy.empty());

      // Blank terms: refused, the dialog stays and the prompt turns red.
      d.optUID->click();
      d.txtTerm->setPlainText("  ");
      d.cmdRetrieve->click();
      QVERIFY(d.isVisible());
      QVERIFY(d.lblTerm->styleSheet().contains("ff0000"));
      d.close();
    }
    QVERIFY(ui->messages.empty());
  }

  void formUrlAndRetrieveThroughTheLocalServer() {
    if (!NetTest::PythonHas("http.server")) QSKIP("python3 is not installed: no local HTTP server");
    TestSupport::ScratchDir dir;
    const auto server = StandIn(dir);
    QVERIFY(server->Started());
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    const std::string out = dir / "out.txt";
    Entrez::Current() = Entrez::Handoff{};
    frmEntrez d(out);
    d.hosts.sBaseURL = server->Http() + "entrez/eutils/";
    d.show();
    d.txtTerm->setPlainText("220967873");
    d.cmdFormURL->click();
    QCOMPARE(d.txtURL->toPlainText().toStdString(), d.hosts.sBaseURL + "efetch.fcgi?db=nuccore&id=220967873&rettype=GB");
    QVERIFY(d.isVisible());
    d.cboDocType->setCurrentText("FASTA");
    d.cmdRetrieve->click();
    QTRY_VERIFY(!d.isVisible());
    QVERIFY(Entrez::Current().bReady);
    QVERIFY(Entrez::Current().bFasta);
    QCOMPARE(TestSupport::ReadAll(out).substr(0, 1), std::string(">"));
    Entrez::Current() = Entrez::Handoff{};
  }

  // File | Read sequences from GenBank database with the real dialog: a
  // retrieval that fails (status 500) or finds nothing closes the dialog
  // with its reason alone; Quit is the one cancel the command names.
  void aFailedRetrievalSaysWhyAndNothingOfACancel() {
    if (!NetTest::PythonHas("http.server")) QSKIP("python3 is not installed: no local HTTP server");
    TestSupport::ScratchDir dir;
    const auto server = StandIn(dir);
    QVERIFY(server->Started());
    TestSupport::ScopedSettings settings;
    const struct {
      const char *term; // "" : Quit
      const char *told;
    } cases[] = {
        {"error", "The server refused the request (status 500)."},
        {"htmlpage", "No sequence has been retrieved."},
        {"", "Operation cancelled."},
    };
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui;
      QtTestSupport::WhenShown<frmEntrez>([&](frmEntrez &d) {
        d.hosts.sBaseURL = server->Http() + "entrez/eutils/";
        if (!*c.term) return d.cmdQuit->click();
        d.txtTerm->setPlainText(c.term);
        d.cboDocType->setCurrentText("FASTA");
        d.cmdRetrieve->click();
      });
      GenBankDbRead::Hooks h;
      h.networkPresent = [] { return true; };
      h.showDialog = [](const std::string &sOut) { frmEntrez::ShowModal(sOut); };
      QVERIFY(!GenBankDbRead::FileGBCommand(h));
      std::vector<std::string> told;
      for (const auto &m : ui->messages) told.push_back(m.sPrompt);
      QCOMPARE(told, std::vector<std::string>{c.told});
    }
  }

  void ftpWindowLogsInBrowsesAndOpens() {
    if (!NetTest::PythonHas("pyftpdlib")) QSKIP("python3-pyftpdlib is not installed: no local FTP server");
    TestSupport::ScratchDir dir;
    std::filesystem::create_directories(dir / "root/sub");
    dir.Write("root/seqs.fas", ">s1\nACGT\n");
    dir.Write("root/sub/inner.gb", "LOCUS       X\n//\n");
    NetTest::LocalServer server(NetTest::kScripts + "ftp_server.py", {dir / "root", "jsmith", "pw"});
    QVERIFY(server.Started());
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    FtpCommands::TypeList types;
    types.sFmt = {"Pearson/FASTA", "GenBank"};
    types.sExt = {"*.FAS;*.FASTA", "*.GB;*.gbk"};
    types.sExtKey = {"FASFASTA", "GBgbk"};
    for (int round = 0; round < 2; ++round) {
      frmFTP w(true, types);
      w.show();
      QCOMPARE(w.windowTitle(), QStringLiteral("Choose file on FTP server"));
      QCOMPARE(w.txtPassword->echoMode(), QLineEdit::Password);
      QVERIFY(!w.lstDir->isVisible());
      QVERIFY(!w.lblFileType->isVisible());
      w.txtServer->setText(QString::fromStdString(host));
      w.txtUserID->setText("jsmith");
      w.txtPassword->setText("pw");
      w.cmdLogin->click();
      QVERIFY(w.lstDir->isVisible());
      QVERIFY(w.lblFileType->isVisible());
      QVERIFY(w.txtPassword->isReadOnly());
      QVERIFY(w.lblSecurity->isVisible()); // no TLS on this server
      QCOMPARE(w.cboFileType->currentIndex(), 1); // the last entry of this short list
      QCOMPARE(w.lstDir->count(), 3);             // ./ ../ sub/
      w.cboFileType->setCurrentIndex(0);
      emit w.cboFileType->activated(0); // FASTA: listed again from the stored listing
      QCOMPARE(w.lstDir->count(), 4);   // ./ ../ seqs.fas sub/
      w.lstDir_Click("sub/");
      QCOMPARE(w.lstDir->count(), 2); // FASTA type: inner.gb is not listed
      w.lstDir_Click("../");
      w.lstDir->setCurrentRow(2);
      QCOMPARE(w.lstDir->currentItem()->text(), QStringLiteral("seqs.fas"));
      w.lstDir_Click("seqs.fas");
      QVERIFY(w.RichTextBox1->toPlainText().startsWith(">s1"));
      w.cmdOpen->click();
      QTRY_VERIFY(!w.isVisible());
      QCOMPARE(w.result.sRemoteName, std::string("seqs.fas"));
      QCOMPARE(w.result.sSource, host + ": ~/seqs.fas");
      QCOMPARE(TestSupport::ReadAll(w.result.sLocalFile), std::string(">s1\nACGT\n"));
      std::filesystem::remove(w.result.sLocalFile);
    }
    // A wrong password: the rejection message, and the window closes.
    frmFTP w(true, types);
    w.show();
    w.txtServer->setText(QString::fromStdString(host));
    w.txtUserID->setText("jsmith");
    w.txtPassword->setText("wrong");
    w.cmdLogin->click();
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(ui->messages.back().sPrompt.rfind("The host " + host + " rejected this operation.", 0) == 0);
  }

  // With the trace-file type chosen, a fetched trace is shown as the trace
  // reader sees it, under the server file's name; Open hands it over with
  // the trace code. A damaged trace is told in a plain message naming the
  // server's file and why (never the error dialog), and the preview shows
  // the instructions, not the trace clicked before.
  void ftpWindowPreviewsATraceFile() {
    if (!NetTest::PythonHas("pyftpdlib")) QSKIP("python3-pyftpdlib is not installed: no local FTP server");
    TestSupport::ScratchDir dir;
    std::filesystem::create_directories(dir / "root");
    std::filesystem::copy_file(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.scf", dir / "root/run1.scf");
    dir.Write("root/cut.scf", TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.scf").substr(0, 300));
    dir.Write("root/seqs.fas", ">s1\nACGT\n");
    NetTest::LocalServer server(NetTest::kScripts + "ftp_server.py", {dir / "root", "jsmith", "pw"});
    QVERIFY(server.Started());
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    frmFTP w(true, FtpCommands::InputTypes());
    w.show();
    w.txtServer->setText(QString::fromStdString("127.0.0.1:" + std::to_string(server.Port())));
    w.txtUserID->setText("jsmith");
    w.txtPassword->setText("pw");
    w.cmdLogin->click();
    QVERIFY(w.lstDir->isVisible());
    QCOMPARE(w.cboFileType->currentIndex(), 3); // EMBL/SwissProt
    QVERIFY(w.cboFileType->itemText(SeqFmt::inTrace).startsWith("Trace files: "));
    w.cboFileType->setCurrentIndex(SeqFmt::inTrace);
    emit w.cboFileType->activated(SeqFmt::inTrace);
    QCOMPARE(w.lstDir->count(), 4); // ./ ../ cut.scf run1.scf
    w.lstDir->setCurrentItem(w.lstDir->findItems("run1.scf", Qt::MatchExactly).value(0));
    w.lstDir_Click("run1.scf");
    const QString shown = w.RichTextBox1->toPlainText();
    QVERIFY2(shown.startsWith("run1.scf\n---"), qPrintable(shown));
    QVERIFY(shown.contains("SCF trace file"));
    QVERIFY(shown.endsWith("\nSequence length = 12\nACGTACGGTCAT"));
    QVERIFY(ui->messages.empty());
    w.lstDir->setCurrentItem(w.lstDir->findItems("cut.scf", Qt::MatchExactly).value(0));
    w.lstDir_Click("cut.scf");
    QCOMPARE(ui->messages.size(), std::size_t{1});
    QCOMPARE(ui->messages[0].sPrompt, "Failed to read the sequences. Please check file: 127.0.0.1:" +
                                          std::to_string(server.Port()) + ": ~/cut.scf\r\n\r\n" +
                                          "The SCF header claims more data than the file holds.");
    QCOMPARE(ui->messages[0].iFlags, int{Ui::vbInformation});
    QVERIFY(w.RichTextBox1->toPlainText().startsWith("Click a file name and its content will be shown"));
    w.lstDir->setCurrentItem(w.lstDir->findItems("run1.scf", Qt::MatchExactly).value(0));
    w.lstDir_Click("run1.scf");
    w.cmdOpen->click();
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(w.result.iFmt, SeqFmt::inTrace);
    QCOMPARE(w.result.sRemoteName, std::string("run1.scf"));
    std::filesystem::remove(w.result.sLocalFile);
  }

  // The progress window with Cancel is there while the server says
  // nothing at all; Cancel ends the request at once, nothing is said, and
  // the dialog stays for another try. Quit while waiting stops the
  // request and closes the dialog, and nothing appears afterwards.
  void entrezCancelAndQuitWhileTheServerSaysNothing() {
    if (!NetTest::PythonHas("http.server")) QSKIP("python3 is not installed: no local HTTP server");
    TestSupport::ScratchDir dir;
    const auto server = StandIn(dir);
    QVERIFY(server->Started());
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    Entrez::Current() = Entrez::Handoff{};
    for (int round = 0; round < 2; ++round) {
      frmEntrez d(dir / "out.txt");
      d.hosts.sBaseURL = server->Http() + "entrez/eutils/";
      d.show();
      d.txtTerm->setPlainText("silent");
      WhenWaiting cancel(PressCancel);
      const auto t0 = std::chrono::steady_clock::now();
      d.cmdRetrieve->click();
      QVERIFY(cancel.bDone);
      QVERIFY(std::chrono::steady_clock::now() - t0 < std::chrono::seconds(120)); // the server waits 10 minutes
      QVERIFY(d.isVisible());
      QCOMPARE(d.lblWait->text(), QStringLiteral("Cancelled."));
      QVERIFY(!NetProgress::Running());
      QVERIFY(!Entrez::Current().bReady);

      WhenWaiting quit([&] { d.cmdQuit->click(); });
      d.cmdRetrieve->click();
      QVERIFY(quit.bDone);
      QVERIFY(!d.isVisible());
      QCOMPARE(d.result(), int(QDialog::Rejected));
      QVERIFY(!Entrez::Current().bReady);
      QVERIFY(!std::filesystem::exists(dir / "out.txt"));
      QCoreApplication::processEvents(); // anything queued would show now
    }
    QVERIFY(ui->messages.empty());
  }

  // A login to a server that never answers shows Cancel at once; Cancel
  // ends the wait and the login can be tried again.
  void ftpLoginCancelledWhileTheServerIsMute() {
    MuteServer mute;
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    frmFTP w(true, FtpCommands::InputTypes());
    w.show();
    w.txtServer->setText(QString("127.0.0.1:%1").arg(mute.Port()));
    w.txtUserID->setText("jsmith");
    w.txtPassword->setText("pw");
    WhenWaiting cancel(PressCancel);
    w.cmdLogin->click();
    QVERIFY(cancel.bDone);
    QVERIFY(w.isVisible());
    QCOMPARE(w.lblMSG->text(), QStringLiteral("Cancelled."));
    QVERIFY(w.cmdLogin->isEnabled());
    QVERIFY(!w.lstDir->isVisible());
    QVERIFY(ui->messages.empty());
  }

  // A server that takes the connection and never greets is waited for by
  // the silence limit; the window says that it did not answer (not that it
  // refused) and closes, and the command is told that the user knows.
  void ftpServerThatNeverGreetsDidNotAnswer() {
    MuteServer mute;
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    frmFTP w(true, FtpCommands::InputTypes());
    w.options.lConnectTimeoutMs = 500;
    w.options.lSilenceMs = 1000;
    w.show();
    const std::string host = "127.0.0.1:" + std::to_string(mute.Port());
    w.txtServer->setText(QString::fromStdString(host));
    w.txtUserID->setText("jsmith");
    w.txtPassword->setText("pw");
    w.cmdLogin->click();
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(w.result.bTold);
    QCOMPARE(ui->messages.size(), std::size_t{1});
    QCOMPARE(ui->messages[0].sPrompt, "The host " + host +
                                          " did not answer. The server sent nothing for 1 second; the transfer "
                                          "was stopped.");
  }

  // A host name that does not resolve is said once, as such, and the
  // command is told that the user knows.
  void ftpHostNameNotResolved() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    for (int round = 0; round < 2; ++round) {
      frmFTP w(true, FtpCommands::InputTypes());
      w.show();
      w.txtServer->setText("no-such-host.invalid");
      w.cmdLogin->click();
      QTRY_VERIFY(!w.isVisible());
      QVERIFY(w.result.bTold);
      QVERIFY(w.result.sLocalFile.empty());
    }
    QCOMPARE(ui->messages.size(), std::size_t{2});
    QCOMPARE(ui->messages[0].sPrompt,
             std::string("The host name no-such-host.invalid could not be resolved: check the name and that the "
                         "computer is connected to the network."));
  }

  // Remember with no keyring: the user is told that the password was not
  // stored; with one, nothing is said and the password comes back.
  void ftpRememberSaysWhenThePasswordIsNotStored() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    auto previous = SecretStore::Install(std::make_unique<NullSecretStore>());
    {
      frmFTP w(true, FtpCommands::InputTypes());
      w.show();
      w.txtServer->setText("ftp.example.org");
      w.txtUserID->setText("jsmith");
      w.txtPassword->setText("s3cret");
      w.cmdRemember->click();
      QCOMPARE(ui->messages.size(), std::size_t{1});
      QVERIFY(ui->messages[0].sPrompt.find("the password could not be stored") != std::string::npos);
    }
    SecretStore::Install(std::make_unique<MemorySecretStore>());
    {
      frmFTP w(true, FtpCommands::InputTypes());
      w.show();
      QCOMPARE(w.txtServer->text(), QStringLiteral("ftp.example.org")); // server and user were kept
      QCOMPARE(w.txtPassword->text(), QString());
      w.txtPassword->setText("s3cret");
      w.cmdRemember->click();
      QCOMPARE(ui->messages.size(), std::size_t{1});
    }
    frmFTP again(true, FtpCommands::InputTypes());
    QCOMPARE(again.txtPassword->text(), QStringLiteral("s3cret"));
    SecretStore::Install(std::move(previous));
  }
};

QTEST_MAIN(NetworkWindowsTest)
#include "NetworkWindows_test.moc"

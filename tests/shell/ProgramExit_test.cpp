// The real program, started as an operator starts it and driven by keys through the window system, ends
// with status 0: every database closes before the application object goes, and a damaged personnel file
// neither stops start-up nor takes the program down.
#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "support/AccessFiles.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// X keysyms of the keys pressed.
constexpr quint32 keyReturn = 0xff0d;
constexpr quint32 keyAlt = 0xffe9;

// An operator at the keyboard, reaching the program through the window system: the program shows its windows
// on a VNC screen of Qt's own, and this client sends key presses to it as a remote keyboard does.
class RemoteKeyboard
{
public:
    ~RemoteKeyboard()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    // Connects to the program's screen; the greeting comes once the program's windows handle events.
    bool connect(quint16 port, QProcess& program)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int attempt = 0; attempt < 300 && program.state() == QProcess::Running; ++attempt) {
            m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                return handshake();
            ::close(m_socket);
            m_socket = -1;
            program.waitForFinished(100);
        }
        return false;
    }

    // Presses and releases the keys in order; a key after a modifier is pressed while the modifier is down.
    void press(std::initializer_list<quint32> chord)
    {
        for (quint32 key : chord)
            send(key, true);
        for (auto key = std::rbegin(chord); key != std::rend(chord); ++key)
            send(*key, false);
    }

private:
    bool readExactly(QByteArray& into, qsizetype count)
    {
        into.resize(count);
        for (qsizetype done = 0; done < count;) {
            pollfd waiting{m_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 60000) <= 0)
                return false;
            const ssize_t read = ::recv(m_socket, into.data() + done, size_t(count - done), 0);
            if (read <= 0)
                return false;
            done += read;
        }
        return true;
    }

    // Protocol version 3.3 without security, shared screen; the server's description is read and dropped.
    bool handshake()
    {
        QByteArray bytes;
        if (!readExactly(bytes, 12) || !bytes.startsWith("RFB "))
            return false;
        write("RFB 003.003\n");
        if (!readExactly(bytes, 4) || qFromBigEndian<quint32>(bytes.constData()) != 1)
            return false;
        write(QByteArray(1, '\1'));
        if (!readExactly(bytes, 24))
            return false;
        const quint32 nameLength = qFromBigEndian<quint32>(bytes.constData() + 20);
        return readExactly(bytes, nameLength);
    }

    void send(quint32 key, bool down)
    {
        QByteArray event(8, '\0');
        event[0] = 4; // key event
        event[1] = down ? 1 : 0;
        qToBigEndian(key, event.data() + 4);
        write(event);
    }

    void write(const QByteArray& bytes) { ::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }

    int m_socket = -1;
};

quint16 freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// The program started on the program folder with its screen on a free port.
void start(QProcess& program, const ProgramFolder& folder, quint16 port)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.root());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.root() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:port=%1").arg(port));
#ifdef __SANITIZE_ADDRESS__
    // A leak report at the end would set the exit status this test reads; the sanitizer run of the suite
    // reports leaks of its own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
#endif
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(CORVANTA_EXECUTABLE));
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start();
}

// The delivered files with a company row, so the program starts at the logon window; the databases are
// closed again before the program is started on them.
void prepareFolder(ProgramFolder& folder, const std::function<void()>& more = {})
{
    QString failure;
    ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
    ASSERT_TRUE(
        fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO CompanyInfo (CompanyName) VALUES ('Probe Locks')")));
    if (more)
        more();
    resetProgramState();
    db::closeAllDatabases();
}

struct ExitCase
{
    const char* name;
    std::function<void(ProgramFolder&)> prepare;
    std::function<void(RemoteKeyboard&, QProcess&)> keys; // pressed again and again until the program ends
    bool readsAccessFiles = false;
};

class ProgramExit : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(ProgramExit, EndsWithStatusZero)
{
    if (GetParam().readsAccessFiles)
        SKIP_WITHOUT_ACCESS_TEST_FILES();
    ProgramFolder folder;
    prepareFolder(folder, [&] { GetParam().prepare(folder); });
    QProcess program;
    const quint16 port = freePort();
    start(program, folder, port);
    ASSERT_TRUE(program.waitForStarted());
    RemoteKeyboard keyboard;
    ASSERT_TRUE(keyboard.connect(port, program)) << "the program shows no screen";
    // Keys pressed before the logon window is up go nowhere; a loaded machine (a sanitizer build beside other
    // work) may take many seconds to show it, so the keys are pressed again for a minute, not a number of times.
    QElapsedTimer pressing;
    pressing.start();
    while (pressing.elapsed() < 60000 && program.state() == QProcess::Running)
        GetParam().keys(keyboard, program);
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the program did not end";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed";
    EXPECT_EQ(program.exitCode(), 0);
}

// Presses the keys one after the other, giving the program time to handle each.
void pressInTurn(RemoteKeyboard& keyboard, QProcess& program,
                 std::initializer_list<std::initializer_list<quint32>> keys)
{
    for (const auto& chord : keys) {
        keyboard.press(chord);
        if (program.waitForFinished(400))
            return;
    }
}

// A personnel file whose catalog makes the reading library crash.
void damagedPersonnelFile(ProgramFolder& folder)
{
    QFile source(accessTestFile("nwind.mdb"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    bytes[4131] = char(173);
    bytes[4160] = char(184);
    QFile damaged(folder.root() + QStringLiteral("/staff.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    ASSERT_TRUE(fixture::write(*ps().settingsDb,
                               QStringLiteral("UPDATE SystemInfo SET personel = 1, PersonelFile = ?, "
                                              "PersonelTable = 'Employees' WHERE rowid = "
                                              "(SELECT MIN(rowid) FROM SystemInfo)"),
                               {damaged.fileName()}));
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProgramExit,
                         ::testing::Values(ExitCase{"LogonExit", [](ProgramFolder&) {},
                                                    [](RemoteKeyboard& keyboard, QProcess& program) {
                                                        pressInTurn(keyboard, program, {{keyAlt, 'x'}});
                                                    }},
                                           // The notice that the personnel records are not available is answered, then
                                           // the logon window is left.
                                           ExitCase{"DamagedPersonnelFile", damagedPersonnelFile,
                                                    [](RemoteKeyboard& keyboard, QProcess& program) {
                                                        pressInTurn(keyboard, program, {{keyReturn}, {keyAlt, 'x'}});
                                                    },
                                                    true}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace

// The demo server's limit on guessing: after a few failures an account (or, with more failures,
// the whole address) is refused with a clear text, right answers included, and the lock ends by
// itself when the failures leave the window. Checks of a signed-in account's password count like
// sign-ins, and document look-ups count against the address even when they find somebody. The
// table of attempts keeps fixed-size keys and no rows older than the window. The server runs
// with 3 failures in 20 seconds.

#include "demo_server.h"
#include "http_probe.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kLocked = QStringLiteral("Demasiados intentos. Intenta de nuevo en unos minutos.");
const QString kRecovery = QStringLiteral("/desktop/api/recuperar_password.php");
constexpr int kLimit = 3;
// Long enough for three tries on a busy machine; the waits for the unlock allow far more.
constexpr int kWindowSeconds = 20;
constexpr int kUnlockTimeoutMs = (kWindowSeconds + 100) * 1000;

QString errorOf(const HttpProbe::Response &r) {
    return r.json().value(QStringLiteral("error")).toString();
}

// The error box of the staff sign-in page, or "" (a redirect has none).
QString loginBox(const HttpProbe::Response &r) {
    const QString html = r.text();
    const QString open = QStringLiteral("<div class=\"error-box\">");
    const qsizetype at = html.indexOf(open);
    return at < 0 ? QString() : html.mid(at + open.size()).section(QStringLiteral("</div>"), 0, 0);
}

} // namespace

class TestServerAttempts : public QObject {
    Q_OBJECT

    DemoServer m_server;
    std::unique_ptr<HttpProbe> m_member; // the signed-in account of the password-check rows

    // One kind of attempt: a failing try, the try that must pass once unlocked (its result as
    // "ok" or the refusal text), and a try on another account that the lock must not reach.
    struct Kind {
        std::function<void()> fail;
        std::function<QString()> rightTry;
        std::function<QString()> otherAccount;
    };

    QString staffTry(const QString &email, const QString &password) {
        const auto r = HttpProbe(m_server.baseUrl()).staffLogin(email, password);
        if (r.status == 302 && r.location.contains("dashboard"))
            return QStringLiteral("ok");
        return r.status == 302 ? QStringLiteral("wrong") : loginBox(r);
    }

    QString portalTry(const QString &accion, const HttpProbe::Fields &fields) {
        HttpProbe portal(m_server.baseUrl());
        portal.trackCookie("APP_SESSID");
        const auto r = portal.portalPost(accion, fields);
        return r.json().value(QStringLiteral("ok")).toBool() ? QStringLiteral("ok") : errorOf(r);
    }

    QString recoveryTry(const HttpProbe::Fields &fields) {
        const auto r = HttpProbe(m_server.baseUrl()).post(kRecovery, fields);
        return r.json().value(QStringLiteral("ok")).toBool() ? QStringLiteral("ok") : errorOf(r);
    }

    QString answerOf(const HttpProbe::Response &r) {
        return r.json().value(QStringLiteral("ok")).toBool() ? QStringLiteral("ok") : errorOf(r);
    }

    // Checks of the current password by a signed-in account: staff changing their password, a
    // portal person changing theirs or deleting their access. The right try keeps the password.
    Kind passwordCheck(const QString &name) {
        const bool staff = name.startsWith(QLatin1String("staff"));
        m_member = std::make_unique<HttpProbe>(m_server.baseUrl());
        if (staff) {
            m_member->staffLogin(QStringLiteral("direccion@velmora.co"), QStringLiteral("velmora2025"));
        } else {
            m_member->trackCookie("APP_SESSID");
            const QString correo = name.contains(QLatin1String("deletion"))
                                       ? QStringLiteral("contacto@velmora.co")
                                       : QStringLiteral("modelo@velmora.co");
            m_member->portalPost(QStringLiteral("login"), {{"correo", correo}, {"password", "velmora2025"}});
        }
        const auto attempt = [this, staff, name](const QString &password) {
            if (staff)
                return answerOf(m_member->staffPost(QStringLiteral("/desktop/api/mi_perfil.php"),
                                                    {{"accion", "password"},
                                                     {"password_actual", password},
                                                     {"password_nueva", "velmora2025"}}));
            if (name.contains(QLatin1String("deletion")))
                return answerOf(
                    m_member->portalPost(QStringLiteral("eliminar_cuenta"), {{"password", password}}));
            return answerOf(
                m_member->portalPost(QStringLiteral("password"),
                                     {{"password_actual", password}, {"password_nueva", "velmora2025"}}));
        };
        return {[attempt] { attempt(QStringLiteral("no-es-esta")); },
                [attempt] { return attempt(QStringLiteral("velmora2025")); },
                [this, staff] {
                    return staff
                               ? staffTry(QStringLiteral("docente@velmora.co"), QStringLiteral("velmora2025"))
                               : portalTry(QStringLiteral("login"), {{"correo", "estudiante@velmora.co"},
                                                                     {"password", "velmora2025"}});
                }};
    }

    Kind kind(const QString &name) {
        if (name.contains(QLatin1String("password")) || name.contains(QLatin1String("deletion")))
            return passwordCheck(name);
        if (name == QLatin1String("staff sign-in"))
            return {[this] { staffTry(QStringLiteral("admin@velmora.co"), QStringLiteral("no-es-esta")); },
                    [this] {
                        return staffTry(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
                    },
                    [this] {
                        return staffTry(QStringLiteral("docente@velmora.co"), QStringLiteral("velmora2025"));
                    }};
        if (name == QLatin1String("portal sign-in"))
            return {[this] {
                        portalTry(QStringLiteral("login"),
                                  {{"correo", "estudiante@velmora.co"}, {"password", "no-es-esta"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("login"),
                                         {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("login"),
                                         {{"correo", "modelo@velmora.co"}, {"password", "velmora2025"}});
                    }};
        if (name == QLatin1String("document look-up"))
            // The same unknown number tried again and again; once unlocked it is simply not found.
            return {[this] {
                        portalTry(QStringLiteral("documento"), {{"documento", "55500011"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("documento"), {{"documento", "55500011"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("documento"), {{"documento", "1035876543"}});
                    }};
        if (name == QLatin1String("activation"))
            return {[this] {
                        portalTry(QStringLiteral("activar"), {{"documento", "55500022"},
                                                              {"correo", "alguien@example.com"},
                                                              {"password", "una-clave-larga"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("activar"), {{"documento", "55500022"},
                                                                     {"correo", "alguien@example.com"},
                                                                     {"password", "una-clave-larga"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("documento"), {{"documento", "1035876543"}});
                    }};
        if (name == QLatin1String("staff code requests"))
            return {
                [this] {
                    recoveryTry({{"accion", "solicitar"}, {"email", "santiago.echeverri@velmora.co"}});
                },
                [this] {
                    return recoveryTry({{"accion", "solicitar"}, {"email", "santiago.echeverri@velmora.co"}});
                },
                [this] {
                    return recoveryTry({{"accion", "solicitar"}, {"email", "carolina.mejia@velmora.co"}});
                }};
        if (name == QLatin1String("portal code requests"))
            return {[this] {
                        portalTry(QStringLiteral("recuperar_solicitar"), {{"correo", "modelo@velmora.co"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("recuperar_solicitar"),
                                         {{"correo", "modelo@velmora.co"}});
                    },
                    [this] {
                        return portalTry(QStringLiteral("recuperar_solicitar"),
                                         {{"correo", "estudiante@velmora.co"}});
                    }};
        // "staff code checks": wrong codes, then the right one.
        return {
            [this] {
                recoveryTry({{"accion", "verificar"},
                             {"email", "nuevo.docente@velmora.co"},
                             {"codigo", wrongCode()}});
            },
            [this] {
                return recoveryTry(
                    {{"accion", "verificar"},
                     {"email", "nuevo.docente@velmora.co"},
                     {"codigo", m_server.lastCode(QStringLiteral("nuevo.docente@velmora.co"))}});
            },
            [this] { return staffTry(QStringLiteral("docente@velmora.co"), QStringLiteral("velmora2025")); }};
    }

    // Tries again until the answer is no longer the lock (refused tries are not counted), within a
    // deadline measured on the clock: the lock ends with the window, whatever each try costs.
    static QString untilUnlocked(const std::function<QString()> &attempt) {
        const QDeadlineTimer deadline(kUnlockTimeoutMs);
        QString last = attempt();
        while (last == kLocked && !deadline.hasExpired()) {
            QTest::qWait(250);
            last = attempt();
        }
        return last;
    }

    QString wrongCode() {
        const QString right = m_server.lastCode(QStringLiteral("nuevo.docente@velmora.co"));
        return right == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    }

private slots:
    void initTestCase() {
        DemoServer::Options options;
        options.attemptLimit = kLimit;
        options.attemptWindowSeconds = kWindowSeconds;
        QVERIFY2(m_server.start(options), qPrintable(m_server.errorString()));
    }

    void accountLocksAndUnlocks_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : {"staff sign-in", "portal sign-in", "document look-up", "activation",
                                 "staff code requests", "portal code requests", "staff code checks",
                                 "staff password change", "portal password change", "portal access deletion"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void accountLocksAndUnlocks() {
        QFETCH(QString, name);
        const Kind k = kind(name);
        for (int i = 0; i < kLimit; ++i)
            k.fail();
        // Locked: even the right answer is refused, with the text the program shows as it is.
        QCOMPARE(k.rightTry(), kLocked);
        // The lock is the account's: another one goes on as usual.
        QVERIFY(k.otherAccount() != kLocked);
        // Refused tries are not counted, so the lock ends when the failures leave the window.
        const QString last = untilUnlocked(k.rightTry);
        QVERIFY(last != kLocked);
        if (!name.contains(QLatin1String("look-up")) && name != QLatin1String("activation"))
            QCOMPARE(last, QStringLiteral("ok"));
    }

    // Every look-up counts against the address, also one that finds somebody: a list of numbers
    // cannot be tried out one after another.
    void foundDocumentsCountAgainstTheAddress() {
        QStringList results;
        for (int i = 0; i <= 3 * kLimit && !results.contains(kLocked); ++i)
            results << portalTry(QStringLiteral("documento"), {{"documento", "1035876543"}});
        // The rows above may leave a failure or two of the address in the window.
        QVERIFY2(results.last() == kLocked && results.size() > kLimit, qPrintable(results.join(u',')));
        QVERIFY2(results.count(QStringLiteral("ok")) == results.size() - 1, qPrintable(results.join(u',')));
        // Another person's number from the same address is locked too; the lock ends with the window.
        QCOMPARE(portalTry(QStringLiteral("documento"), {{"documento", "1036654321"}}), kLocked);
        QCOMPARE(untilUnlocked([this] {
                     return portalTry(QStringLiteral("documento"), {{"documento", "1035876543"}});
                 }),
                 QStringLiteral("ok"));
    }

    void attemptKeysAreDigestsAndOldRowsGo() {
        // The longest address the sign-in takes, and a row older than the window.
        const QString typed = QString(242, u'q') + QStringLiteral("@velmora.co");
        m_server.sql(QStringLiteral("INSERT INTO intentos (clave, momento) VALUES ('de otro tiempo', 1000)"));
        QCOMPARE(portalTry(QStringLiteral("login"), {{"correo", typed}, {"password", "no-es-esta"}}),
                 QStringLiteral("Correo o contraseña incorrectos"));
        const QJsonArray rows = m_server.sql(QStringLiteral("SELECT clave, momento FROM intentos"));
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows) {
            const QString clave = row.toObject().value("clave").toString();
            QVERIFY2(clave.size() == 64 && !clave.contains(QStringLiteral("qqqq")),
                     qPrintable(clave.left(80)));
        }
        QCOMPARE(m_server.sql(QStringLiteral("SELECT count(*) AS n FROM intentos WHERE momento = 1000"))
                     .first()
                     .toObject()
                     .value("n")
                     .toInt(),
                 0);
    }

    // Last: the rows above may leave a few failures of the address in the window.
    void addressLocksAfterFailuresOnManyAccounts() {
        // Two failures on each of several unknown accounts: no account reaches its limit, the
        // address (three times the account limit) does.
        QStringList results;
        for (int account = 0; account < 6 && !results.contains(kLocked); ++account) {
            for (int i = 0; i < 2; ++i)
                results << staffTry(QStringLiteral("nadie%1@velmora.co").arg(account),
                                    QStringLiteral("x-clave-1"));
        }
        const qsizetype firstLock = results.indexOf(kLocked);
        QVERIFY2(firstLock > kLimit && firstLock <= 3 * kLimit, qPrintable(results.join(u',')));
        QCOMPARE(staffTry(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")), kLocked);
        QCOMPARE(portalTry(QStringLiteral("login"),
                           {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}}),
                 kLocked);
        QCOMPARE(untilUnlocked([this] {
                     return staffTry(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
                 }),
                 QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(TestServerAttempts)
#include "tst_server_attempts.moc"

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

// Credentials and session cookies, kept in the platform's secure store (QtKeychain, service "Velmora").
// A failing store reads as missing and is never replaced by a copy in the clear; a value that an
// earlier version left in the plain preferences is moved into the secure store when it is read.
class SecretStore : public QObject {
    Q_OBJECT

public:
    static SecretStore &instance();

    QCoro::Task<std::optional<QString>> read(QString key);
    // Stores the value; whether or not that worked, the key is gone from the plain preferences.
    QCoro::Task<> write(QString key, QString value);
    // ("delete" of the stores' key table; the word is taken in C++.)
    QCoro::Task<> remove(QString key);

private:
    SecretStore() = default;
    // True only when the value reads back exactly as written.
    QCoro::Task<bool> _writeSecure(QString key, QString value);
    QCoro::Task<std::optional<QString>> _readSecure(QString key);
};

#pragma once
// The signed-in account's chat database: one SQLite file per account, "kavri_chat_" + user
// id + ".db" in the desktop database folder, opened on its own worker thread.
//
// No file is opened without a valid user id. Work is bound to the account it was started
// for: asking for the connection of an account that is no longer the current one fails, so
// a late write of one account can never reach the next account's file.
#include "kavri_app/utils/chat/im/chat_connection.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace kavri {

class ChatDatabase {
public:
    static constexpr int kVersion = 1;

    // "kavri_chat_" + the user id + ".db".
    static QString dbName(const QString& uid);
    // The file of that account in the database folder (which is created when missing).
    static QString pathFor(const QString& uid);
    // A user id that may name a file: ASCII letters, digits, "_" and "-", not "null".
    static bool isValidUid(const std::optional<QString>& uid);

    static std::optional<QString> currentUid();

    // The open connection of the current account, opened on first use. Throws without a
    // valid current user id, and when the file cannot be opened or its schema not created.
    static QCoro::Task<std::shared_ptr<ChatConnection>> database();
    // The connection of `uid` while it is the current account, without waiting for the open:
    // a job handed to it at once runs before any later switch closes the file, and an open
    // that failed fails the job. Throws ChatAccountError for another or no account.
    static std::shared_ptr<ChatConnection> connectionFor(const std::optional<QString>& uid);

    // The same id with a connection open: nothing. Otherwise the open connection (if any)
    // finishes every statement handed to it and closes; then the id changes.
    static QCoro::Task<void> switchAccount(std::optional<QString> uid);
    static QCoro::Task<void> close();

    // The creation step of a new file: three tables and their six indexes.
    static void createSchema(SqliteDb& db);
    // Journal, durability and lock waiting of every connection; then the schema of a new file
    // in one transaction with its user_version.
    static void prepareConnection(SqliteDb& db);
};

// Raised for work of an account that is no longer signed in (or of none).
class ChatAccountError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kavri

// The text forms values take to and from a PostgreSQL server, and the
// address shown in messages; no server needed.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/postgres_connection.h"
#include "platform/store/postgres_values.h"
#include "platform/store/store_error.h"

namespace {

using platform::ColumnSchema;
using platform::ColumnType;
using platform::Value;

ColumnSchema Column(ColumnType type, int width = 0) {
    return {QStringLiteral("Sloupec"), type, width, QString()};
}

QByteArray CopyText(const ColumnSchema& column, const Value& value) {
    QByteArray line;
    platform::AppendCopyText(column, value, line);
    return line;
}

TEST(PostgresValues, CopyTextEscapesWhatCopyReadsAsStructure) {
    const ColumnSchema memo = Column(ColumnType::Memo);
    EXPECT_EQ(CopyText(memo, Value(QStringLiteral("a\tb\nc\r\\d Žofie"))),
              QByteArray("a\\tb\\nc\\r\\\\d ") + QStringLiteral("Žofie").toUtf8());
    EXPECT_EQ(CopyText(memo, Value()), QByteArray("\\N"));
    // An empty text stays a text, distinct from null.
    EXPECT_EQ(CopyText(memo, Value(QString(""))), QByteArray());
    EXPECT_EQ(CopyText(Column(ColumnType::Boolean), Value(std::int64_t{1})), QByteArray("t"));
    EXPECT_EQ(CopyText(Column(ColumnType::Boolean), Value(std::int64_t{0})), QByteArray("f"));
    EXPECT_EQ(CopyText(Column(ColumnType::Largeint), Value(std::int64_t{203098100012345})),
              QByteArray("203098100012345"));
    EXPECT_EQ(CopyText(Column(ColumnType::Graphic), Value(QByteArray("\x00\xff\\", 3))),
              QByteArray("\\\\x00ff5c"));
}

TEST(PostgresValues, EveryKindReadsBackAsItWasWritten) {
    struct Case {
        ColumnType type;
        Value value;
    };
    const std::vector<Case> cases{
        {ColumnType::Text, QStringLiteral("Ďáblík z Údolí")},
        {ColumnType::Date, QStringLiteral("2019-02-28")},
        {ColumnType::Boolean, std::int64_t{1}},
        {ColumnType::Smallint, std::int64_t{-32768}},
        {ColumnType::Largeint, std::int64_t{9007199254740993}},
        {ColumnType::Float, 0.1 + 0.2},
        {ColumnType::Float, -1.5e-300},
        {ColumnType::Graphic, QByteArray("\x89PNG\r\n\x1a\n\0", 9)},
    };
    for (const Case& c : cases) {
        const ColumnSchema column = Column(c.type);
        QByteArray text = CopyText(column, c.value);
        // The server's output form: unescaped text, bytea as a single-backslash "\x".
        if (c.type == ColumnType::Graphic) {
            text.remove(0, 1);
        }
        EXPECT_TRUE(
            platform::SameValue(platform::ValueFromServerText(column, text, false), c.value))
            << text.toStdString();
    }
    EXPECT_TRUE(std::isnan(
        std::get<double>(platform::ValueFromServerText(Column(ColumnType::Float), "NaN", false))));
    EXPECT_TRUE(platform::IsNullValue(
        platform::ValueFromServerText(Column(ColumnType::Text), QByteArray(), true)));
}

TEST(PostgresValues, WhatTheServerCannotHoldIsRefusedNotCut) {
    const ColumnSchema name = Column(ColumnType::Text, 5);
    // Five characters fit even where UTF-16 needs more units.
    EXPECT_NO_THROW(CopyText(name, Value(QStringLiteral("Žofie"))));
    EXPECT_NO_THROW(CopyText(name, Value(QString::fromUcs4(U"🐕🐕🐕🐕🐕"))));
    try {
        CopyText(name, Value(QStringLiteral("Žofinka")));
        FAIL() << "a text longer than its column went through";
    } catch (const platform::StoreError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("text ve sloupci Sloupec má 7 znaků, sloupec "
                                                  "jich pojme 5"));
    }
    try {
        CopyText(Column(ColumnType::Memo), Value(QStringLiteral("a") + QChar(0) + 'b'));
        FAIL() << "a NUL character went through";
    } catch (const platform::StoreError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("NUL"))) << error.what();
    }
}

TEST(PostgresAddress, IsRecognisedAndShownWithoutItsPassword) {
    EXPECT_TRUE(platform::IsServerAddress(QStringLiteral("postgresql://u@h/db")));
    EXPECT_TRUE(platform::IsServerAddress(QStringLiteral("POSTGRES://h/db")));
    EXPECT_FALSE(platform::IsServerAddress(QStringLiteral("/home/chs/DATA")));
    EXPECT_FALSE(platform::IsServerAddress(QStringLiteral("postgresql")));
    EXPECT_EQ(platform::AddressWithoutPassword(QStringLiteral("postgresql://jana:tajne@klub/kch")),
              QStringLiteral("postgresql://jana:***@klub/kch"));
    EXPECT_EQ(platform::AddressWithoutPassword(
                  QStringLiteral("postgresql://jana@klub/kch?password=tajne&sslmode=require")),
              QStringLiteral("postgresql://jana@klub/kch?password=***&sslmode=require"));
    EXPECT_EQ(platform::AddressWithoutPassword(QStringLiteral("host=klub password=tajne")),
              QStringLiteral("host=klub password=***"));
    EXPECT_EQ(platform::AddressWithoutPassword(QStringLiteral("postgresql://jana@klub/kch")),
              QStringLiteral("postgresql://jana@klub/kch"));
}

TEST(PostgresAddress, AServerThatIsNotThereIsNamedWithoutThePassword) {
    try {
        platform::PostgresConnection connection(
            QStringLiteral("postgresql://jana:tajne@%2Fnonexistent-socket-dir:5999/kch"));
        FAIL() << "connected to nothing";
    } catch (const platform::StoreError& error) {
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("K databázovému serveru postgresql://jana:***@")))
            << error.what();
        EXPECT_FALSE(error.Message().contains(QStringLiteral("tajne"))) << error.what();
    }
}

}  // namespace

#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>

class CTestInstallation;

// Opens the six local stores of the current (test) installation in the
// core's start-up order, and closes them again with their connections, so a
// test can start each case from fresh files.
namespace TestStores {
bool OpenAll();
// Destroys the stores and removes their database connections.
void CloseAll();
// Runs statements on a database file through a connection of the test's own
// (values bound to "?" in order); false on the first failure.
bool Exec(const QString& path, const QStringList& statements, const QList<QVariantList>& values = {});
// The rows of a query on a database file, each row's columns as texts.
QList<QStringList> Query(const QString& path, const QString& statement, const QVariantList& values = {});
// A throw-away installation with its stores open, the remembered password in
// memory and English chosen; null when it could not be made.
std::unique_ptr<CTestInstallation> OpenEnglishInstallation();
// Writes one configuration value and makes the configuration read afresh.
bool SetConfig(const QString& key, const QString& value);
} // namespace TestStores

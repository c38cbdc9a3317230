#pragma once

#include "CTableFixture.h"

#include <QObject>

#include <memory>

// The base of the tests that play whole hands: one installation from the
// first test function to the last, with the clock, names and login the
// hands are written with, and the sound manager's back end held.
class CHandWorldTest : public QObject
{
    Q_OBJECT

protected:
    CHandWorldTest();
    ~CHandWorldTest() override;

private slots:
    void initTestCase();
    void cleanupTestCase();

private:
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

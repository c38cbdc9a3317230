#include "CHandWorldTest.h"

#include "HandScript.h"

#include <QTest>

CHandWorldTest::CHandWorldTest() = default;

CHandWorldTest::~CHandWorldTest() = default;

void CHandWorldTest::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    QVERIFY(HandScript::SetUpHandWorld());
}

void CHandWorldTest::cleanupTestCase()
{
    HandScript::TearDownHandWorld();
    m_pEnv.reset();
}

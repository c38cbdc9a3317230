#include "CHandWorldTest.h"

#include "CSoundManager.h"
#include "HandScript.h"

#include <QTest>

CHandWorldTest::CHandWorldTest() = default;

CHandWorldTest::~CHandWorldTest() = default;

void CHandWorldTest::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    QVERIFY(HandScript::SetUpHandWorld());
    // The hands' sounds are told by the table's signal; held, they never
    // reach the media back end, whose stream reading crashes now and then
    // when a channel starts sound after sound (a fault of its own).
    CSoundManager::HoldBackEnd();
}

void CHandWorldTest::cleanupTestCase()
{
    CSoundManager::DropHold();
    HandScript::TearDownHandWorld();
    m_pEnv.reset();
}

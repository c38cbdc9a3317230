#pragma once

#include <QTest>

// One test program run by CTest as several processes (kv_add_test SHARDS n)
// so that its rows spread over the cores: KV_TEST_SHARD=i/n keeps every n-th
// row of every test function, beginning with the i-th (1-based). Without the
// variable every row runs.
namespace TestShard {

struct SShard
{
    int index = 0;
    int count = 1;
};

inline SShard FromEnvironment()
{
    SShard shard;
    const QByteArray value = qgetenv("KV_TEST_SHARD");
    const QList<QByteArray> parts = value.split('/');
    if (value.isEmpty())
        return shard;
    bool okIndex = false;
    bool okCount = false;
    const int index = parts.size() == 2 ? parts.at(0).toInt(&okIndex) : 0;
    const int count = parts.size() == 2 ? parts.at(1).toInt(&okCount) : 0;
    if (!okIndex || !okCount || count < 1 || index < 1 || index > count) {
        qWarning("KV_TEST_SHARD=%s is not i/n; every row runs", value.constData());
        return shard;
    }
    shard.index = index - 1;
    shard.count = count;
    return shard;
}

// Counts one row; true when another shard runs it.
inline bool IsOthers()
{
    static const SShard shard = FromEnvironment();
    static int row = 0;
    return row++ % shard.count != shard.index;
}

} // namespace TestShard

// Called first in a test class's init().
#define KV_SKIP_OTHER_SHARDS()                                                                                         \
    do {                                                                                                               \
        if (TestShard::IsOthers())                                                                                     \
            QSKIP("run by another shard");                                                                             \
    } while (false)

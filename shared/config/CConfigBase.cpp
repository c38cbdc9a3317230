#include "CConfigBase.h"

#include <limits>

// One entry per store key: which member the key sets and how its text is
// read. Exactly one of the three member pointers is set.
struct CConfigBase::SEntry
{
    QString CConfigBase::*pText = nullptr;
    int CConfigBase::*pInteger = nullptr;
    bool CConfigBase::*pFlag = nullptr;
};

namespace {
// QVariant::toInt() truncates a number beyond the int range (a stored
// "2147483648" would read as a negative value), so such a value counts as
// not converting, like any other text that is no integer.
int ToConfigInteger(const QVariant& value)
{
    bool bOk = false;
    const qlonglong wide = value.toLongLong(&bOk);
    if (!bOk || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(wide);
}
} // namespace

CConfigBase::CConfigBase() : QObject(nullptr)
{
    Reset();
}

CConfigBase::~CConfigBase() = default;

void CConfigBase::Reset()
{
#define KV_CONFIG_TEXT(key, stem, def) m_str##stem = QStringLiteral(def);
#define KV_CONFIG_INTEGER(key, stem, def) m_i##stem = def;
#define KV_CONFIG_FLAG(key, stem, def) m_b##stem = def;
#include "ConfigCatalogue.inc"
#undef KV_CONFIG_TEXT
#undef KV_CONFIG_INTEGER
#undef KV_CONFIG_FLAG
}

const QHash<QString, CConfigBase::SEntry>& CConfigBase::Catalogue()
{
    // Built once; the first configuration is created before any worker
    // thread starts, and static initialisation is thread-safe anyway.
    static const QHash<QString, SEntry> s_Catalogue = [] {
        QHash<QString, SEntry> catalogue;
        catalogue.reserve(256);
#define KV_CONFIG_TEXT(key, stem, def) catalogue[QStringLiteral(key)].pText = &CConfigBase::m_str##stem;
#define KV_CONFIG_INTEGER(key, stem, def) catalogue[QStringLiteral(key)].pInteger = &CConfigBase::m_i##stem;
#define KV_CONFIG_FLAG(key, stem, def) catalogue[QStringLiteral(key)].pFlag = &CConfigBase::m_b##stem;
#include "ConfigCatalogue.inc"
#undef KV_CONFIG_TEXT
#undef KV_CONFIG_INTEGER
#undef KV_CONFIG_FLAG
        return catalogue;
    }();
    return s_Catalogue;
}

void CConfigBase::SetConfigs(QHash<QString, QVariant> values)
{
    const QHash<QString, SEntry>& catalogue = Catalogue();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto found = catalogue.constFind(it.key().toLower());
        if (found == catalogue.cend())
            continue;
        const SEntry& entry = found.value();
        if (entry.pText)
            this->*entry.pText = it.value().toString();
        else if (entry.pInteger)
            this->*entry.pInteger = ToConfigInteger(it.value());
        else if (entry.pFlag)
            this->*entry.pFlag = it.value().toString() == QLatin1String("true");
    }
}

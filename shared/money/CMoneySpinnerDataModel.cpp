/*
 * Stores the slot texts of a money display and announces their changes. The setters compare, store
 * and then signal, and Reset goes through them, so views hear of each slot that is cleared. The
 * stream operators work on the members directly and depend on one common field order; reading ends
 * in LoadedFromStream, where a derived class can react. The debug operators print the same fields
 * as an aligned list.
 */
#include "CMoneySpinnerDataModel.h"

#include <QDataStream>
#include <QDebug>

CMoneySpinnerDataModel::CMoneySpinnerDataModel(QObject* parent) : QObject(parent)
{
    // Not virtual here: a derived class is not built yet.
    CMoneySpinnerDataModel::Reset();
}

CMoneySpinnerDataModel::~CMoneySpinnerDataModel() = default;

// The member is stored before the signal goes out, so a receiver that calls the getter, as
// CMoneySpinnerWidget does, already sees the new text. Name is pasted into both identifiers: C2
// yields SetC2 and signal_C2Changed.
#define KV_SPINNER_SETTER(Name, member)                                                                                \
    void CMoneySpinnerDataModel::Set##Name(const QString& value)                                                       \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit signal_##Name##Changed(value);                                                                            \
    }

KV_SPINNER_SETTER(C2, m_strC2)
KV_SPINNER_SETTER(C1, m_strC1)
KV_SPINNER_SETTER(DS, m_strDS)
KV_SPINNER_SETTER(D1, m_strD1)
KV_SPINNER_SETTER(D2, m_strD2)
KV_SPINNER_SETTER(D3, m_strD3)
KV_SPINNER_SETTER(TS, m_strTS)
KV_SPINNER_SETTER(D4, m_strD4)
KV_SPINNER_SETTER(D5, m_strD5)
KV_SPINNER_SETTER(D6, m_strD6)
KV_SPINNER_SETTER(D7, m_strD7)
KV_SPINNER_SETTER(Currency, m_strCurrency)

#undef KV_SPINNER_SETTER

void CMoneySpinnerDataModel::SetShowComma(bool value)
{
    // Written out by hand because the macro's setters take a QString.
    if (m_bShowComma == value)
        return;
    m_bShowComma = value;
    emit signal_ShowCommaChanged(value);
}

// Slots that are already empty stay silent, so on a new model this emits nothing.
void CMoneySpinnerDataModel::Reset()
{
    SetC2(QString());
    SetC1(QString());
    SetDS(QString());
    SetD1(QString());
    SetD2(QString());
    SetD3(QString());
    SetTS(QString());
    SetD4(QString());
    SetD5(QString());
    SetD6(QString());
    SetD7(QString());
    SetCurrency(QString());
    SetShowComma(false);
}

void CMoneySpinnerDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CMoneySpinnerDataModel& model)
{
    // The stream carries no field names: a change of order or type here needs the same change in
    // operator>>.
    stream << model.m_strC2 << model.m_strC1 << model.m_strDS << model.m_strD1 << model.m_strD2 << model.m_strD3
           << model.m_strTS << model.m_strD4 << model.m_strD5 << model.m_strD6 << model.m_strD7 << model.m_strCurrency
           << model.m_bShowComma;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CMoneySpinnerDataModel& model)
{
    // Reading bypasses the setters, so no change signal is emitted for the new texts.
    stream >> model.m_strC2 >> model.m_strC1 >> model.m_strDS >> model.m_strD1 >> model.m_strD2 >> model.m_strD3 >>
        model.m_strTS >> model.m_strD4 >> model.m_strD5 >> model.m_strD6 >> model.m_strD7 >> model.m_strCurrency >>
        model.m_bShowComma;
    model.LoadedFromStream();
    return stream;
}

QDebug operator<<(QDebug debug, const CMoneySpinnerDataModel& model)
{
    QDebugStateSaver saver(debug);
    debug.nospace();
    // Pads the name to 33 columns so that the colons line up: m_strC2 has 7 characters and gets 26
    // spaces. It is passed on as a char pointer because QDebug would put a QString in quotes.
    auto label = [&debug](const char* name) -> QDebug& {
        return debug << "\n" << QString::fromLatin1(name).leftJustified(33).toLatin1().constData() << ":";
    };
    label("m_strC2") << model.m_strC2;
    label("m_strC1") << model.m_strC1;
    label("m_strDS") << model.m_strDS;
    label("m_strD1") << model.m_strD1;
    label("m_strD2") << model.m_strD2;
    label("m_strD3") << model.m_strD3;
    label("m_strTS") << model.m_strTS;
    label("m_strD4") << model.m_strD4;
    label("m_strD5") << model.m_strD5;
    label("m_strD6") << model.m_strD6;
    label("m_strD7") << model.m_strD7;
    label("m_strCurrency") << model.m_strCurrency;
    label("m_bShowComma") << model.m_bShowComma;
    return debug;
}

QDebug operator<<(QDebug debug, CMoneySpinnerDataModel* model)
{
    if (!model)
        return debug << "CMoneySpinnerDataModel(nullptr)";
    return debug << *model;
}

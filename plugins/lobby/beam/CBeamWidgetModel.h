#pragma once

#include "CBeamWidgetDataModel.h"
#include "CEvent.h"

#include <QByteArray>

// The selected beam: follows the id the lobbies set, asks for the beam's
// information page, takes the beam's description from "ABIA" and builds
// the translated texts; joining asks the server for the buy-in.
class CBeamWidgetModel : public CBeamWidgetDataModel
{
    Q_OBJECT

public:
    static constexpr quint32 WebSessionRequester = 16;
    static constexpr int AdditionalInfoSize = 71;
    static constexpr int NameLength = 40;

    explicit CBeamWidgetModel(QObject* parent = nullptr);
    ~CBeamWidgetModel() override;

    void Reset() override;
    void RequestInfo();
    void ProcessEvent(CEvent event);
    // False, changing nothing, for a record shorter than its 71 bytes.
    bool ProcessAdditionalBeamInfo(const QByteArray& data);
    void UpdateTranslations();
    Q_INVOKABLE void Join();

public slots:
    void slot_Reload();
    void slot_TranslationChanged();
    void slot_ProcessWebSession(QString url, quint32 targetID);
    void slot_UpdateTranslations();
    void slot_IDChanged(quint32 id);
    void slot_LimitTypeChanged();

private:
    void StartReloadTimer();
};

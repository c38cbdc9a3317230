/*
 * Carries nine values as Qt properties, each with a getter, a setter and a change signal, so that
 * a view can read the current state once and then follow it. CLobbyPromoWindow does so for the
 * flag, the two sizes and the three shown pages; it does not read the three config pages. The
 * stream operators move a model to and from a QDataStream.
 */
#pragma once

#include <QObject>
#include <QUrl>

// Forward declarations are enough, since both types appear only in function declarations here;
// code that calls the operators has to include the Qt headers itself.
class QDataStream;
class QDebug;

// The promotion window's settings: the size of its bottom band and right-hand
// column, whether the band runs under the column too, and the pages the
// three areas show. The shown pages carry the player's session once their
// web sessions arrived: the debug dump only says whether one is set.
class CLobbyPromoDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bLongerBottom READ IsLongerBottom WRITE SetLongerBottom NOTIFY signal_LongerBottomChanged)
    Q_PROPERTY(int iWidth READ GetWidth WRITE SetWidth NOTIFY signal_WidthChanged)
    Q_PROPERTY(int iHeight READ GetHeight WRITE SetHeight NOTIFY signal_HeightChanged)
    Q_PROPERTY(QUrl urlConfigBottom READ GetConfigBottom WRITE SetConfigBottom NOTIFY signal_ConfigBottomChanged)
    Q_PROPERTY(QUrl urlConfigRight READ GetConfigRight WRITE SetConfigRight NOTIFY signal_ConfigRightChanged)
    Q_PROPERTY(QUrl urlConfigCorner READ GetConfigCorner WRITE SetConfigCorner NOTIFY signal_ConfigCornerChanged)
    Q_PROPERTY(QUrl urlBottom READ GetBottom WRITE SetBottom NOTIFY signal_BottomChanged)
    Q_PROPERTY(QUrl urlRight READ GetRight WRITE SetRight NOTIFY signal_RightChanged)
    Q_PROPERTY(QUrl urlCorner READ GetCorner WRITE SetCorner NOTIFY signal_CornerChanged)

public:
    explicit CLobbyPromoDataModel(QObject* parent = nullptr);
    ~CLobbyPromoDataModel() override;

    bool IsLongerBottom() const { return m_bLongerBottom; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    // The page getters hand out references to the members: one is valid only while the model lives
    // and shows later changes, so take a copy where the old page still matters.
    const QUrl& GetConfigBottom() const { return m_urlConfigBottom; }
    const QUrl& GetConfigRight() const { return m_urlConfigRight; }
    const QUrl& GetConfigCorner() const { return m_urlConfigCorner; }
    const QUrl& GetBottom() const { return m_urlBottom; }
    const QUrl& GetRight() const { return m_urlRight; }
    const QUrl& GetCorner() const { return m_urlCorner; }

    void SetLongerBottom(bool value);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetConfigBottom(const QUrl& value);
    void SetConfigRight(const QUrl& value);
    void SetConfigCorner(const QUrl& value);
    void SetBottom(const QUrl& value);
    void SetRight(const QUrl& value);
    void SetCorner(const QUrl& value);

    // No flag, sizes 0, every page empty.
    virtual void Reset();
    virtual void LoadedFromStream();

    // Friends, so that these free functions can reach the private members; the pointer overload
    // below the class is no friend and has only the public interface.
    friend QDataStream& operator<<(QDataStream& stream, const CLobbyPromoDataModel& model);
    friend QDataStream& operator>>(QDataStream& stream, CLobbyPromoDataModel& model);
    friend QDebug operator<<(QDebug debug, const CLobbyPromoDataModel& model);

signals:
    void signal_LongerBottomChanged(bool value);
    void signal_WidthChanged(int value);
    void signal_HeightChanged(int value);
    void signal_ConfigBottomChanged(QUrl value);
    void signal_ConfigRightChanged(QUrl value);
    void signal_ConfigCornerChanged(QUrl value);
    void signal_BottomChanged(QUrl value);
    void signal_RightChanged(QUrl value);
    void signal_CornerChanged(QUrl value);

private:
    // These initial values match the state described at Reset(), so a new model and a reset one
    // look alike; keep both in step when a field is added.
    bool m_bLongerBottom = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
    QUrl m_urlConfigBottom;
    QUrl m_urlConfigRight;
    QUrl m_urlConfigCorner;
    QUrl m_urlBottom;
    QUrl m_urlRight;
    QUrl m_urlCorner;
};

QDebug operator<<(QDebug debug, const CLobbyPromoDataModel* model);

// The XML Schema value classes of the run time: a date-time that keeps its fraction and its offset,
// and a decimal kept as its digits (never through a double). Both are owned by the contract that
// holds them; malformed text raises EConvertError.
#pragma once
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"
#include "platform/soap/Remotable.h"

namespace vorna::soap {

// Base of the simple types that travel as element text.
class TRemotableXS : public TRemotable {
    VORNA_CLASS(TRemotableXS, TRemotable)
public:
    virtual std::string NativeToXS() const = 0;
    virtual void XSToNative(std::string_view text) = 0;
};

class TXSDateTime : public TRemotableXS {
    VORNA_CLASS(TXSDateTime, TRemotableXS)
public:
    std::string NativeToXS() const override;
    void XSToNative(std::string_view text) override;

    // The wall-clock value as written, without its offset.
    TDateTime AsDateTime() const;
    // Takes a local date-time; milliseconds kept, no offset.
    void SetAsDateTime(TDateTime dt);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    const std::string& FractionDigits() const { return fraction_; }
    bool HasOffset() const { return zone_ != Zone::None; }
    int OffsetMinutes() const { return offsetMinutes_; }

private:
    enum class Zone { None, Utc, Offset };
    int year_ = 1899, month_ = 12, day_ = 30, hour_ = 0, minute_ = 0, second_ = 0;
    std::string fraction_;   // digits after the point, as read
    Zone zone_ = Zone::None;
    int offsetMinutes_ = 0;
};

class TXSDecimal : public TRemotableXS {
    VORNA_CLASS(TXSDecimal, TRemotableXS)
public:
    std::string NativeToXS() const override { return text_; }
    void XSToNative(std::string_view text) override;
    const std::string& DecimalString() const { return text_; }

private:
    std::string text_ = "0";
};

std::unique_ptr<TXSDateTime> MakeXSDateTime(std::string_view text);
std::unique_ptr<TXSDecimal> MakeXSDecimal(std::string_view text);

}  // namespace vorna::soap

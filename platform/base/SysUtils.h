// Exceptions of the run time. Messages are UTF-8. EAbort is the silent abort: a screen shows its
// message box first, then raises EAbort, which the application drops without showing anything.
#pragma once
#include <stdexcept>
#include <string>

namespace vorna {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    // Technical detail kept beside the user's text (the original database error, say).
    const std::string& Detail() const { return detail_; }
    void SetDetail(std::string d) { detail_ = std::move(d); }
    virtual const char* ClassName() const { return "Exception"; }
private:
    std::string message_;
    std::string detail_;
};

#define VORNA_EXCEPTION_CLASS(Name, Base)                                  \
    class Name : public Base {                                             \
    public:                                                                \
        using Base::Base;                                                  \
        const char* ClassName() const override { return #Name; }          \
    };

VORNA_EXCEPTION_CLASS(EAbort, Exception)
VORNA_EXCEPTION_CLASS(EConvertError, Exception)
VORNA_EXCEPTION_CLASS(EDatabaseError, Exception)
VORNA_EXCEPTION_CLASS(EInOutError, Exception)
VORNA_EXCEPTION_CLASS(EArgumentError, Exception)
VORNA_EXCEPTION_CLASS(EListError, Exception)

// Raises the silent abort.
[[noreturn]] void Abort();

// The system's error code (errno) as the user reads it, in Portuguese: "não há espaço no
// dispositivo", "permissão negada" ...; a code without a text of its own gives the system's
// words and its number.
std::string SysErrorMessage(int code);

}  // namespace vorna

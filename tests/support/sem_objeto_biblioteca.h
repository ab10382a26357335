// A library-wide object taken away for the length of a scope, as after the host's LibExit, and put
// back at its end: for the screens' uses of a search form or the data module that is not there.
#pragma once
#include <string>

namespace vorna::test {

template <class T>
class SemObjetoDaBiblioteca {
public:
    explicit SemObjetoDaBiblioteca(T*& global) : global_(global), guardado_(global) { global_ = nullptr; }
    ~SemObjetoDaBiblioteca() { global_ = guardado_; }
    SemObjetoDaBiblioteca(const SemObjetoDaBiblioteca&) = delete;
    SemObjetoDaBiblioteca& operator=(const SemObjetoDaBiblioteca&) = delete;

private:
    T*& global_;
    T* guardado_;
};

// The message a use of the object named `nome` raises while it is not there.
inline std::string FaltaDe(const std::string& nome) {
    return "O objeto " + nome +
           " da biblioteca não existe: a biblioteca não foi carregada ou já foi encerrada (LibExit).";
}

}  // namespace vorna::test

// What the bank units share: the base of a bank class (number, name, and the kind of collection
// files it has), the width notation of the bank rules, and the registration of each unit.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "boleto/engine/kvCobranca.h"

namespace vorna {

// What a bank without collection files answers for them.
enum class TkvArquivosBanco {
    Falso,          // nothing written or read, the result is false
    Indisponivel,   // both raise "... não está disponível para o banco ..."
    // as Indisponivel, but the return message speaks of "arquivo remessa"
    IndisponivelRetornoRemessa,
};

class TkvBancoBase : public TkvClasseBanco {
    VORNA_CLASS(TkvBancoBase, TkvClasseBanco)
public:
    virtual std::string Numero() const = 0;
    bool LerRetorno(TkvCobranca& ACobranca, const TStringList& Retorno) const override;
    bool GerarRemessa(TkvCobranca& ACobranca, TStringList& Remessa) const override;

protected:
    virtual TkvArquivosBanco Arquivos() const = 0;
};

namespace kvcob {

// v/n: right-aligned, zero-filled (the last n characters of a longer value).
inline std::string Z(std::string_view v, int n) { return FormatarCampo(v, n, false, '0'); }
// v/n blank: right-aligned, blank-filled.
inline std::string B(std::string_view v, int n) { return FormatarCampo(v, n, false, ' '); }
// v/n left: left-aligned (the first n characters), filled on the right.
inline std::string EsqBranco(std::string_view v, int n) { return FormatarCampo(v, n, true, ' '); }
inline std::string EsqZero(std::string_view v, int n) { return FormatarCampo(v, n, true, '0'); }

inline const TkvContaBancaria& Conta(const TkvTitulo& t) { return t.Cedente.ContaBancaria; }
inline std::string Ag4(const TkvTitulo& t) { return Z(Conta(t).CodigoAgencia, 4); }
inline std::string Cart2(const TkvTitulo& t) { return Z(t.Carteira, 2); }
inline std::string Cart3(const TkvTitulo& t) { return Z(t.Carteira, 3); }
inline std::string Nosso(const TkvTitulo& t, int n) { return Z(t.NossoNumero, n); }
// The title's nosso-número digit as its bank class gives it.
inline std::string DV(const TkvTitulo& t) { return t.CalcularDigitoNossoNumero(); }
// A value given counts as blank when it holds only blanks.
bool EmBranco(std::string_view v);
// `UsoBanco`/7 when it is not blank; otherwise the caller's value stays.
void UsoBanco7(const TkvTitulo& t, std::string& AUsoBanco);

template <class T> void Registrar() {
    RegisterClass(T::StaticClass()->name, [] { return std::make_unique<T>(); });
}

}  // namespace kvcob

// Each bank unit registers its class.
void RegistrarkvCob001();
void RegistrarkvCob004();
void RegistrarkvCob021();
void RegistrarkvCob033();
void RegistrarkvCob094();
void RegistrarkvCob104();
void RegistrarkvCob212();
void RegistrarkvCob224();
void RegistrarkvCob237();
void RegistrarkvCob246();
void RegistrarkvCob275();
void RegistrarkvCob329();
void RegistrarkvCob341();
void RegistrarkvCob347();
void RegistrarkvCob356();
void RegistrarkvCob399();
void RegistrarkvCob409();
void RegistrarkvCob422();
void RegistrarkvCob453();
void RegistrarkvCob457();
void RegistrarkvCob479();
void RegistrarkvCob604();
void RegistrarkvCob643();
void RegistrarkvCob653();
void RegistrarkvCob707();
void RegistrarkvCob745();
void RegistrarkvCob748();
void RegistrarkvCob756();

}  // namespace vorna

// The title model, its list, the collection component's data and the bank lookup. Titles hold
// their parts by value (created and freed with them); bank rules live in the bank classes.
#include "boleto/engine/kvCobranca.h"

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

// ---------------------------------------------------------------- TkvEndereco

void TkvEndereco::SetEstado(std::string_view v) { estado_ = Copy(v, 1, 2); }
// Punctuation counts towards the eight characters: "01310-100" would be kept as "01310-10", so the
// value must come in as bare digits.
void TkvEndereco::SetCEP(std::string_view v) { cep_ = Copy(v, 1, 8); }

// A source that is no TkvEndereco goes to the base class before any field is written. The two
// private strings are copied directly because the source's setters have already cut them.
void TkvEndereco::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const TkvEndereco*>(&source);
    if (!s) return TPersistent::Assign(source);
    Rua = s->Rua;
    Numero = s->Numero;
    Complemento = s->Complemento;
    Bairro = s->Bairro;
    Cidade = s->Cidade;
    estado_ = s->estado_;
    cep_ = s->cep_;
    EMail = s->EMail;
}

// ---------------------------------------------------------------- TkvBanco

void TkvBanco::SetCodigo(std::string_view v) {
    // Padding on the left makes "1" into "001" and an empty value into "000". The stored code is
    // therefore either empty or three characters long, and the lookups by class name depend on
    // that.
    std::string n = FormatarCampo(v, 3, false, '0');
    codigo_ = n == "000" ? std::string() : n;
}

// An empty code skips the calculation and gives an empty digit.
std::string TkvBanco::Digito() const { return codigo_.empty() ? "" : CalcularModulo11(codigo_, 9, false); }

// An empty code is looked up as "000", and the same padded number goes into both messages. The
// bank object lives only for this call.
std::string TkvBanco::Nome() const {
    std::string n = FormatarCampo(codigo_, 3, false, '0');
    auto classe = CriarClasseBanco(n);
    if (!classe) throw Exception(Format("O banco %s não está disponível", {n}));
    // Asking Publica first gives an error that names the bank; the base GetNomeBanco would raise
    // one that does not.
    if (!classe->Publica(TkvOperacaoBanco::GetNomeBanco))
        throw Exception(Format("O nome do banco %s não está disponível", {n}));
    return classe->GetNomeBanco();
}

void TkvBanco::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const TkvBanco*>(&source);
    if (!s) return TPersistent::Assign(source);
    // Normalising again is harmless: "001" stays "001", and an empty code becomes "000" and is
    // cleared again.
    SetCodigo(s->codigo_);
}

// ---------------------------------------------------------------- TkvContaBancaria

void TkvContaBancaria::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const TkvContaBancaria*>(&source);
    if (!s) return TPersistent::Assign(source);
    // The correspondent bank, CIP, the two print switches and the responsibility are not copied.
    Banco.Assign(s->Banco);
    // The fields left out keep what the destination held and are not reset, so they stay at their
    // defaults only in a fresh account.
    CodigoAgencia = s->CodigoAgencia;
    DigitoAgencia = s->DigitoAgencia;
    PostoAgencia = s->PostoAgencia;
    NumeroConta = s->NumeroConta;
    DigitoConta = s->DigitoConta;
    NomeCliente = s->NomeCliente;
    TipoConta = s->TipoConta;
    UsoBanco = s->UsoBanco;
    TipoContrato = s->TipoContrato;
    NumeroContrato = s->NumeroContrato;
    DigitoContrato = s->DigitoContrato;
}

// ---------------------------------------------------------------- TkvPessoa, TkvCedente

void TkvPessoa::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const TkvPessoa*>(&source);
    if (!s) return TPersistent::Assign(source);
    TipoInscricao = s->TipoInscricao;
    NumeroCPFCGC = s->NumeroCPFCGC;
    Nome = s->Nome;
    EnderecoCedente = s->EnderecoCedente;
    RazaoSocial = s->RazaoSocial;
    // The nested parts copy through their own Assign, so whatever the account leaves out is left
    // out here too.
    Endereco.Assign(s->Endereco);
    ContaBancaria.Assign(s->ContaBancaria);
}

// The base call copies the person part first and also deals with a source that is no person at
// all. A plain TkvPessoa is accepted: its fields are copied and the ones below stay as they were.
void TkvCedente::Assign(const TPersistent& source) {
    TkvPessoa::Assign(source);
    auto* s = dynamic_cast<const TkvCedente*>(&source);
    if (!s) return;
    // IdentificacaoEmpresa and CodigoEmpresaBanco stay as they are.
    CodigoConvenio = s->CodigoConvenio;
    CodigoCedente = s->CodigoCedente;
    DigitoCodigoCedente = s->DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = s->LinhaDigitavelRecibPagador;
    Cedente7posicoes = s->Cedente7posicoes;
}

// ---------------------------------------------------------------- TkvTitulo

TkvTitulo::TkvTitulo(TComponent* owner) : TComponent(owner) {}
TkvTitulo::~TkvTitulo() = default;

void TkvTitulo::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const TkvTitulo*>(&source);
    if (!s) return TComponent::Assign(source);
    if (s == this) return;
    TipoOcorrencia = s->TipoOcorrencia;
    OcorrenciaOriginal = s->OcorrenciaOriginal;
    MotivoRejeicaoComando = s->MotivoRejeicaoComando;
    LocalPagamento = s->LocalPagamento;
    // The exceptions of the nested parts apply here as well. In a fresh copy, ImprimirDigitoBoleto
    // is 0 and CIP is empty whatever the source holds.
    Cedente.Assign(s->Cedente);
    Sacado.Assign(s->Sacado);
    SacadoAvalista.Assign(s->SacadoAvalista);
    SeuNumero = s->SeuNumero;
    NossoNumero = s->NossoNumero;
    NumeroDocumento = s->NumeroDocumento;
    Carteira = s->Carteira;
    AceiteDocumento = s->AceiteDocumento;
    ImprimeComprovanteEntrega = s->ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = s->ImprimeFichaRegistro;
    EspecieDocumento = s->EspecieDocumento;
    DataProcessamento = s->DataProcessamento;
    DataDocumento = s->DataDocumento;
    DataVencimento = s->DataVencimento;
    DataOcorrencia = s->DataOcorrencia;
    DataCredito = s->DataCredito;
    DataAbatimento = s->DataAbatimento;
    DataDesconto = s->DataDesconto;
    DataMoraJuros = s->DataMoraJuros;
    DataProtesto = s->DataProtesto;
    DataBaixa = s->DataBaixa;
    ValorDocumento = s->ValorDocumento;
    ValorDespesaCobranca = s->ValorDespesaCobranca;
    ValorAbatimento = s->ValorAbatimento;
    ValorDesconto = s->ValorDesconto;
    ValorMoraJuros = s->ValorMoraJuros;
    ValorIOF = s->ValorIOF;
    ValorOutrasDespesas = s->ValorOutrasDespesas;
    ValorOutrosCreditos = s->ValorOutrosCreditos;
    Instrucoes = s->Instrucoes;
    EmissaoBoleto = s->EmissaoBoleto;
    DescontoAbatimento = s->DescontoAbatimento;
    ValorCobrado = s->ValorCobrado;
    Parcela = s->Parcela;
    TipoIdentificadorBoleto = s->TipoIdentificadorBoleto;
    CobrancaRegistrada = s->CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = s->GeraObsevacaoPadraoVariaveis;
}

// ---------------------------------------------------------------- TkvTituloList

TkvTituloList::~TkvTituloList() = default;

// The limit is exclusive. With three titles, reading and replacing pass 3 and accept 0 to 2, while
// Insert passes 4 and accepts 0 to 3, the last meaning "append".
void TkvTituloList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) throw EListError(Format("List index out of bounds (%d)", {index}));
}

// The reference stays valid until that title is removed, replaced or cleared; the list keeps
// ownership.
TkvTitulo& TkvTituloList::Items(int index) const {
    CheckIndex(index, Count());
    return *items_[index];
}

void TkvTituloList::SetItems(int index, std::unique_ptr<TkvTitulo> titulo) {
    CheckIndex(index, Count());
    // Without this test the move would free the title already in the slot, which is the same
    // object, and leave the slot pointing at freed memory.
    if (titulo.get() == items_[index].get()) {
        (void)titulo.release();   // the list already owns it
        return;
    }
    items_[index] = std::move(titulo);
}

// The copy is complete before it enters the list, so an exception while copying leaves the list
// unchanged. Later changes to the caller's title do not reach it.
int TkvTituloList::Add(const TkvTitulo& titulo) {
    auto copia = std::make_unique<TkvTitulo>();
    copia->Assign(titulo);
    items_.push_back(std::move(copia));
    return Count() - 1;
}

// Takes ownership of the title itself, not of a copy. The pointer must not be null, because Items
// and FindInstanceOf dereference what is stored.
void TkvTituloList::Insert(int index, std::unique_ptr<TkvTitulo> titulo) {
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, std::move(titulo));
}

int TkvTituloList::Remove(const TkvTitulo* titulo) {
    int i = IndexOf(titulo);
    if (i >= 0) items_.erase(items_.begin() + i);
    return i;
}

// Compares addresses, not contents. A title passed to Add is not found by its own address, since
// the list holds a copy.
int TkvTituloList::IndexOf(const TkvTitulo* titulo) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == titulo) return i;
    return -1;
}

// With `exact` only the class itself matches, otherwise its descendants do too. A negative start
// counts as 0; to continue after a hit at 4, pass 5.
int TkvTituloList::FindInstanceOf(const TClassInfo* cls, bool exact, int startAt) const {
    for (int i = startAt < 0 ? 0 : startAt; i < Count(); ++i) {
        const TkvTitulo& t = *items_[i];
        if (exact ? t.ClassType() == cls : t.InheritsFrom(cls)) return i;
    }
    return -1;
}

void TkvTituloList::Clear() { items_.clear(); }

// ---------------------------------------------------------------- TkvCobranca

TkvCobranca::TkvCobranca(TComponent* owner) : TComponent(owner) {}
TkvCobranca::~TkvCobranca() = default;

// ---------------------------------------------------------------- bank classes

namespace {
// Being marked as never returning lets the value-returning operations below end without a return
// statement.
[[noreturn]] void SemOperacao(const char* op) {
    throw Exception(std::string("Operação não implementada pela classe do banco: ") + op);
}
}  // namespace

// These defaults run when a bank class does not override the operation. Publica answers true by
// default, so a class lacking one must also override Publica for callers to report their own
// message.
std::string TkvClasseBanco::GetNomeBanco() const { SemOperacao("GetNomeBanco"); }
std::string TkvClasseBanco::GetCampoLivreCodigoBarra(const TkvTitulo&) const { SemOperacao("GetCampoLivreCodigoBarra"); }
std::string TkvClasseBanco::CalcularDigitoNossoNumero(const TkvTitulo&) const { SemOperacao("CalcularDigitoNossoNumero"); }
void TkvClasseBanco::FormatarBoleto(const TkvTitulo&, std::string&, std::string&, std::string&, std::string&,
                                    std::string&) const {
    SemOperacao("FormatarBoleto");
}
bool TkvClasseBanco::LerRetorno(TkvCobranca&, const TStringList&) const { SemOperacao("LerRetorno"); }
bool TkvClasseBanco::GerarRemessa(TkvCobranca&, TStringList&) const { SemOperacao("GerarRemessa"); }

std::unique_ptr<TkvClasseBanco> CriarClasseBanco(std::string_view numero) {
    // The number is appended as given: "001" finds "TkvBanco001", but "1" would look for
    // "TkvBanco1". Callers pad it beforehand.
    std::unique_ptr<TPersistent> p = CreateRegistered("TkvBanco" + std::string(numero));
    // Ownership passes on only after the cast succeeds. An object of another type is freed by `p`,
    // and an unknown name gives nullptr.
    if (auto* b = dynamic_cast<TkvClasseBanco*>(p.get())) {
        (void)p.release();
        return std::unique_ptr<TkvClasseBanco>(b);
    }
    return nullptr;
}

bool FormatarCamposBoleto(const TkvTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                          std::string& ANossoNumero, std::string& ACarteira,
                          std::string& AEspecieDocumento, std::string& AUsoBanco) {
    auto classe = CriarClasseBanco(FormatarCampo(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0'));
    // One false covers both a missing class and a missing operation; an exception raised by the
    // bank class itself passes through to the caller.
    if (!classe || !classe->Publica(TkvOperacaoBanco::FormatarBoleto)) return false;
    classe->FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    return true;
}

}  // namespace vorna

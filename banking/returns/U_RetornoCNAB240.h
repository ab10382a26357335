// The CNAB 240 payment return read as data: one table per bank says which segments are payments,
// where each segment keeps its fields, how the key becomes a number, and which codes decide the
// status; one reader serves every bank.
#pragma once
#include <cstdint>
#include <string>

#include "banking/returns/U_ProcessarRetorno.h"

namespace vorna {

struct TFaixa240 {
    int16_t de = 0, ate = 0;   // 0: not in this segment
    bool Existe() const { return de > 0; }
    bool operator==(const TFaixa240&) const = default;
};

// How a segment shows the payee's account.
enum class TConta240 : uint8_t {
    Completa,       // branch, account and check digits, five-part summary
    BancoNome,      // bank "/" name, account columns empty
    SoBanco,        // five-part summary with only the bank filled
    CodigoDeBarras  // the bank of the bar code: branch and account from it, else bank "/" name
};

struct TSegmento240 {
    char segmento = 0;
    TFaixa240 fornecedor, banco, agencia, digitoAgencia, conta, digitoConta;
    TConta240 formaConta = TConta240::Completa;
    int bancoCodigoBarras = 0;
    TFaixa240 chave, valorDocumento, valorPagamento, vencimento, pagamento;
};

enum class TChave240 : uint8_t {
    Digitos,         // the digits of the trimmed field; none is not found
    SomenteNumeros,  // the digits of the field; none is item 0
    Direta           // the trimmed field converted as it stands
};

enum class TJ52 : uint8_t { Padrao, Posicoes1819, Nenhum };
enum class TCabecalho240 : uint8_t { Nenhum, Pula, Flag181, Remessa143 };
enum class TStatus240 : uint8_t {
    Generico,      // IR1: "00" OK, "BD" OK scheduled, other rejected; AGENDAMENTO written
    PagoOuAgendado,  // IR1 "00" or "BD" OK
    AlgumZero,     // any of the five "00" OK
    PorConfirmacao   // scheduling file: "BD" OK (a rejection is noted); payment file: "00" OK
};
// How the screen's flags move: set once at the start, per record from the codes, or from the header.
enum class TAgenda240 : uint8_t { Pagamentos, PorRegistroItau, Cabecalho, PorRegistroSantander };

struct TVarianteCNAB240 {
    const char* nome;
    std::string consultaItem;
    std::string consultaTransferencia;
    TCabecalho240 cabecalho = TCabecalho240::Nenhum;
    TAgenda240 agenda = TAgenda240::Pagamentos;
    TSegmento240 segmentos[5];
    TJ52 j52 = TJ52::Padrao;
    TChave240 chave = TChave240::Digitos;
    bool numeroPagamentoTexto = false;   // NUMERO_PAGAMENTO: the trimmed key text (else its digits)
    bool transferencias = false;         // lotes of service "50" hold transfers
    TStatus240 status = TStatus240::Generico;
    bool todosCodigos = false;           // the five codes decide (else IR1)
    bool soIR1 = false;                  // only IR1 is filled
    bool brancoEhData = false;           // a blank payment date is read as a date
    bool tipoDocumentoDoServico = false; // TIPO_DOCUMENTO: the lote's service type
};

class TLeitorCNAB240 : public TLeitorRetorno {
public:
    explicit TLeitorCNAB240(const TVarianteCNAB240& v);
    void Inicio(TEstadoTela& tela) override;
    bool TemCabecalho() const override { return v_.cabecalho != TCabecalho240::Nenhum; }
    bool Cabecalho(const TLinha& linha, TEstadoTela& tela) override;
    int Contados() const override { return examinados_; }
    bool Registro(const TLinha& linha, TEstadoTela& tela, TRegistroRetorno& r) override;
    void Fim(TEstadoTela& tela) override;

private:
    const TSegmento240* Pagamento(const TLinha& linha) const;
    void Chave(const TLinha& linha, const TSegmento240& s, TRegistroRetorno& r) const;
    void Conta(const TLinha& linha, const TSegmento240& s, TRegistroRetorno& r) const;
    void Status(const TLinha& linha, const TSegmento240& s, const TEstadoTela& tela, TRegistroRetorno& r);
    void Agenda(const TRegistroRetorno& r, TEstadoTela& tela);   // the variants that move the flags per record
    void Lote(const TLinha& linha);

    const TVarianteCNAB240& v_;
    int examinados_ = 0;
    std::string loteBytes_;
    TLinha lote_;                  // the current lote header
    TRegistroRetorno doLote_;      // its columns, read once for its records
    bool loteTransferencias_ = false;
    bool pagamentoVisto_ = false;
    bool rejeicaoNotada_ = false;
};

// Runs a CNAB 240 processor on the host's return screen.
void ProcessaRetornoCNAB240(TF_Processar_Retorno** formulario, const TVarianteCNAB240& v);

}  // namespace vorna

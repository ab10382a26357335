// The CNAB 240 return reader: lote headers give the form of payment (and, for some banks, the
// service type), detail records of the payment segments give one row each.
#include "banking/returns/U_RetornoCNAB240.h"

#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

const char* const kPagamentos = "Confirmação de Pagamentos";
const char* const kAgendamento = "Confirmação de Agendamento";

bool AlgumCodigo(const TRegistroRetorno& r, bool todos, std::string_view codigo) {
    const int ultimo = todos ? cIR5 : cIR1;
    for (int c = cIR1; c <= ultimo; ++c)
        if (r.Codigo(static_cast<TColuna>(c)) == codigo) return true;
    return false;
}

}  // namespace

// v_ is a reference, so the variant must outlive the reader. The empty lote gives doLote_ defined
// values for detail records that come before a lote header.
TLeitorCNAB240::TLeitorCNAB240(const TVarianteCNAB240& v) : v_(v) { Lote({}); }

// The lote header's columns are the same for all its records: they are read once.
void TLeitorCNAB240::Lote(const TLinha& linha) {
    loteBytes_.assign(linha.bytes);   // the line's bytes last only until the next line
    // lote_ and the digit views in doLote_ point into loteBytes_, so the copy comes first and they
    // hold only until the next call.
    lote_ = {loteBytes_, linha.numero};
    loteTransferencias_ = v_.transferencias && lote_.Campo(10, 11) == "50";
    doLote_.Limpa(lote_, 0);
    // A field that does not convert leaves its error in doLote_. Copia hands it to the lote's
    // records, so a bad header matters only once one of them gives a row.
    if (v_.tipoDocumentoDoServico) doLote_.Numero(cTIPO_DOCUMENTO, lote_, 10, 11);
    else doLote_.Inteiro(cTIPO_DOCUMENTO, 0);
    doLote_.Numero(cFORMA_PAGAMENTO, lote_, 12, 13);
}

void TLeitorCNAB240::Inicio(TEstadoTela& tela) {
    switch (v_.agenda) {
        case TAgenda240::Pagamentos:
            tela.confirmacaoAgendamento = 0;
            tela.label8 = kPagamentos;
            break;
        case TAgenda240::PorRegistroItau:
        // Scheduling is assumed until Agenda meets a "00".
        case TAgenda240::PorRegistroSantander: tela.confirmacaoAgendamento = 1; break;
        case TAgenda240::Cabecalho: break;
    }
}

bool TLeitorCNAB240::Cabecalho(const TLinha& linha, TEstadoTela& tela) {
    if (v_.cabecalho == TCabecalho240::Remessa143) return linha.Bruto(143, 143) != "1";
    if (v_.cabecalho == TCabecalho240::Flag181) {
        std::string_view flag = linha.Bruto(181, 181);
        // No record exists yet to carry the error, so it is thrown here instead of being noted.
        if (!SoDigitos(flag)) throw EConvertError(MensagemConversao(Invalido(linha, 181, 181, flag, TTipoInvalido::Numero)));
        tela.confirmacaoAgendamento = flag[0] - '0';
        tela.label8 = tela.confirmacaoAgendamento == 1 ? "Consistência de Arquivo" : kPagamentos;
    }
    return true;
}

// The result points into the variant's own table; nullptr means the line is not a payment.
const TSegmento240* TLeitorCNAB240::Pagamento(const TLinha& linha) const {
    if (linha.Byte(8) != '3') return nullptr;
    const char seg = linha.Byte(14);
    if (EhBranco(seg)) return nullptr;
    for (const TSegmento240& s : v_.segmentos) {
        if (s.segmento != seg) continue;
        if (s.segmento == 'J') {
            const bool j52 = linha.Campo(18, 19) == "52";
            // Positions 18-19 of an ordinary J segment begin the bar code, which may itself start
            // with 52. Padrao therefore also wants position 15 blank before it drops the line,
            // while Posicoes1819 goes by the two digits alone.
            if (v_.j52 == TJ52::Padrao && j52 && linha.Campo(15, 15).empty()) return nullptr;
            if (v_.j52 == TJ52::Posicoes1819 && j52) return nullptr;
        }
        return &s;
    }
    return nullptr;
}

// Fills NUMERO_PAGAMENTO and the lookup key. The search kind is set last and only when the key
// converts, so a bad key leaves the record without a lookup and its errors do not end the call.
void TLeitorCNAB240::Chave(const TLinha& linha, const TSegmento240& s, TRegistroRetorno& r) const {
    const TFaixa240 f = loteTransferencias_ ? TFaixa240{74, 89} : s.chave;
    std::string_view campo = linha.Campo(f.de, f.ate);
    std::string_view digitos = r.Digitos(cNUMERO_PAGAMENTO, campo, linha.Fim());
    // This replaces the column that Digitos has just set; the view in digitos is separate and
    // still serves for the key below.
    if (v_.numeroPagamentoTexto) r.Texto(cNUMERO_PAGAMENTO, linha.Campo(s.chave.de, s.chave.ate));
    // digits that are the line's own bytes may be read a word at a time up to the line's end
    const auto naLinha = [&](std::string_view d) {
        // The digits may lie in the record's storage or in a literal, and ordering pointers to
        // unrelated objects is not defined, so the addresses are compared as integers. nullptr
        // tells NumeroDe that no line end applies.
        const auto p = reinterpret_cast<uintptr_t>(d.data());
        return p >= reinterpret_cast<uintptr_t>(linha.bytes.data()) && p <= reinterpret_cast<uintptr_t>(linha.Fim())
                   ? linha.Fim() : nullptr;
    };
    bool valida = false;
    // For a field "AB123" the first two forms convert 123, while Direta is given "AB123" whole and
    // finds no number.
    switch (v_.chave) {
        case TChave240::Digitos: valida = NumeroDe(digitos, r.chave, naLinha(digitos)); break;
        case TChave240::SomenteNumeros:
            if (digitos.empty()) digitos = "0";   // a literal: NUMERO_PAGAMENTO is set already
            valida = NumeroDe(digitos, r.chave, naLinha(digitos));
            break;
        case TChave240::Direta: valida = NumeroDe(campo, r.chave, linha.Fim()); break;
    }
    if (!valida) return;
    r.busca = loteTransferencias_ ? TBusca::Transferencia : TBusca::Item;
}

void TLeitorCNAB240::Conta(const TLinha& linha, const TSegmento240& s, TRegistroRetorno& r) const {
    r.Numero(cBANCO, linha, s.banco.de, s.banco.ate);
    TConta240 forma = s.formaConta;
    // The type is tested as well as the number because Nulo leaves n as it was. With
    // bancoCodigoBarras 341, a bank field of 341 gives Completa; 001 or a blank gives BancoNome.
    if (forma == TConta240::CodigoDeBarras)
        forma = r.col[cBANCO].tipo == TTipoValor::Inteiro && r.col[cBANCO].n == s.bancoCodigoBarras ? TConta240::Completa
                                                                                                  : TConta240::BancoNome;
    if (forma != TConta240::Completa) {
        // Emptied before the summary is joined, since CampoTotalCompleto reads these columns.
        for (TColuna c : {cAGENCIA, cDIGITO_AGENCIA, cCONTA_CORRENTE, cDIGITO_CONTA_CORRENTE}) r.Nulo(c);
        if (forma == TConta240::BancoNome) r.CampoTotalBancoNome();
        else r.CampoTotalCompleto();
        return;
    }
    auto texto = [&](TColuna c, TFaixa240 f) {
        if (f.Existe()) r.Campo(c, linha, f.de, f.ate);
        else r.Nulo(c);
    };
    // Asks the segment's own form, because forma has already become Completa for a matching bar
    // code. The bar code gives no check digits, so those two columns become Null.
    const bool codigoBarras = s.formaConta == TConta240::CodigoDeBarras;
    texto(cAGENCIA, codigoBarras ? TFaixa240{38, 41} : s.agencia);
    texto(cDIGITO_AGENCIA, codigoBarras ? TFaixa240{} : s.digitoAgencia);
    if (codigoBarras) r.Numero(cCONTA_CORRENTE, linha, 42, 48);
    else r.Numero(cCONTA_CORRENTE, linha, s.conta.de, s.conta.ate);
    texto(cDIGITO_CONTA_CORRENTE, codigoBarras ? TFaixa240{} : s.digitoConta);
    r.CampoTotalCompleto();
}

// For records coded BD, 00, BD the flag goes 1, 0, 1 with PorRegistroItau but 1, 0, 0 with
// PorRegistroSantander, which does not move it back. pagamentoVisto_ stays set for Fim.
void TLeitorCNAB240::Agenda(const TRegistroRetorno& r, TEstadoTela& tela) {
    if (AlgumCodigo(r, true, "00")) {
        tela.confirmacaoAgendamento = 0;
        tela.label8 = kPagamentos;
        pagamentoVisto_ = true;
    } else if (v_.agenda == TAgenda240::PorRegistroItau) {
        tela.confirmacaoAgendamento = 1;
        tela.label8 = kAgendamento;
    }
}

void TLeitorCNAB240::Status(const TLinha& linha, const TSegmento240& s, const TEstadoTela& tela,
                            TRegistroRetorno& r) {
    std::string_view data = linha.Campo(s.pagamento.de, s.pagamento.ate);
    // Without a payment date the status columns stay untouched and no rejection is noted.
    if (data == "00000000" || (data.empty() && !v_.brancoEhData)) return;
    const std::string_view ir1 = r.Codigo(cIR1);
    bool ok = false;
    switch (v_.status) {
        case TStatus240::Generico:
        case TStatus240::PagoOuAgendado: ok = ir1 == "00" || ir1 == "BD"; break;
        case TStatus240::AlgumZero: ok = AlgumCodigo(r, true, "00"); break;
        case TStatus240::PorConfirmacao:
            if (tela.confirmacaoAgendamento == 1) {
                ok = AlgumCodigo(r, v_.todosCodigos, "BD");
                // Fim reads this to decide whether a scheduling file has anything to process.
                if (!ok) rejeicaoNotada_ = true;
            } else {
                ok = AlgumCodigo(r, v_.todosCodigos, "00");
            }
            break;
    }
    if (v_.status == TStatus240::Generico) r.Inteiro(cAGENDAMENTO, ok && ir1 == "BD" ? 1 : 0);
    if (ok) {
        r.Texto(cSITUACAO, "OK");
        // The date is converted only for an accepted record, so a malformed date on a rejected one
        // raises no error.
        r.DataObrigatoria(cDATA_PAGAMENTO, linha, s.pagamento.de, s.pagamento.ate, data, TFormatoData::DDMMAAAA);
    } else {
        r.Texto(cSITUACAO, "REJEITADO");
        r.Nulo(cDATA_PAGAMENTO);
    }
}

// The codes are read first because Agenda and Status depend on them, and Agenda must move the
// screen's flag before Status reads it. The record keeps only its first error, so the order of the
// reads also decides which one is reported.
bool TLeitorCNAB240::Registro(const TLinha& linha, TEstadoTela& tela, TRegistroRetorno& r) {
    if (linha.Byte(8) == '1') Lote(linha);
    const TSegmento240* s = Pagamento(linha);
    if (!s) return false;
    // Counts payment segments before their key is known, so records that give no row use up an ID
    // too.
    ++examinados_;
    r.Limpa(linha, 240);
    r.Codigos(cIR1, v_.soIR1 ? 1 : 5, linha, 231);
    if (v_.agenda == TAgenda240::PorRegistroItau || v_.agenda == TAgenda240::PorRegistroSantander) Agenda(r, tela);
    Chave(linha, *s, r);

    r.Inteiro(cID, examinados_);
    r.Campo(cFORNECEDOR, linha, s->fornecedor.de, s->fornecedor.ate);
    // Needs FORNECEDOR filled already, for the bank and name summary.
    Conta(linha, *s, r);
    r.Texto(cTIPO, loteTransferencias_ ? "T" : "D");
    r.Valor(cVALOR_DOCUMENTO, linha, s->valorDocumento.de, s->valorDocumento.ate);
    // One shared field is read once, so a bad amount is not handled twice.
    if (s->valorPagamento == s->valorDocumento) r.Repete(cVALOR_PAGAMENTO, cVALOR_DOCUMENTO);
    else r.Valor(cVALOR_PAGAMENTO, linha, s->valorPagamento.de, s->valorPagamento.ate);
    r.Copia(cTIPO_DOCUMENTO, doLote_);
    r.Copia(cFORMA_PAGAMENTO, doLote_);
    if (loteTransferencias_) {
        r.preenche.numeroTituloDaTransferencia = true;
        r.Inteiro(cID_TITULO_PAGAR_MODALIDADE, 0);
    } else {
        r.preenche.numeroTituloDoItem = true;
        r.preenche.modalidadeDoItem = true;
    }
    r.Vencimento(cDATA_VENCIMENTO, linha, s->vencimento.de, s->vencimento.ate, TFormatoData::DDMMAAAA);
    Status(linha, *s, tela, r);
    r.Numero(cCODIGO_BANCO, linha, 1, 3);
    return true;
}

// Settles the flags from what the whole file showed. A Cabecalho file marked 1 is processed only
// if a rejection was noted, and one with another flag is processed regardless;
// PorRegistroSantander needs at least one "00", and PorRegistroItau accepts either sign.
void TLeitorCNAB240::Fim(TEstadoTela& tela) {
    switch (v_.agenda) {
        case TAgenda240::Pagamentos: tela.processa = true; break;
        case TAgenda240::PorRegistroItau:
            tela.confirmacaoAgendamento = pagamentoVisto_ ? 0 : 1;
            tela.processa = pagamentoVisto_ || rejeicaoNotada_;
            break;
        case TAgenda240::Cabecalho: tela.processa = !(tela.confirmacaoAgendamento == 1 && !rejeicaoNotada_); break;
        case TAgenda240::PorRegistroSantander:
            tela.confirmacaoAgendamento = pagamentoVisto_ ? 0 : 1;
            tela.processa = pagamentoVisto_;
            break;
    }
}

void ProcessaRetornoCNAB240(TF_Processar_Retorno** formulario, const TVarianteCNAB240& v) {
    TLeitorCNAB240 leitor(v);
    ProcessaRetorno(formulario, leitor, {v.consultaItem, v.consultaTransferencia, {}});
}

}  // namespace vorna

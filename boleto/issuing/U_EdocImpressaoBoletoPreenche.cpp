// The filling of a boleto title: the current row of the boleto query and the auxiliary queries
// copied into the engine's title with the per-bank rules of beneficiary code, wallet, place of
// payment and document kind, the instruction list with the billing methods' own lines, and the
// texts stored with the boleto (digitable line, place of payment, eight instruction lines).
#include "boleto/issuing/U_EdocImpressaoBoleto.h"

#include "boleto/engine/kvCobranca.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// Longer texts are cut at this width, not wrapped onto another line.
constexpr int kLarguraLinha = 70;

// Read access to the current row of a query by column name.
struct TLinha {
    // The row is not copied: each read goes to the query's current row at that moment, so a column
    // must be read before its query is closed or moved.
    TQuery& q;
    TField& F(const char* c) const { return *q.FieldByName(c); }
    std::string S(const char* c) const { return F(c).AsString(); }
    double N(const char* c) const { return F(c).AsFloat(); }
    int I(const char* c) const { return F(c).AsInteger(); }
    bool Nulo(const char* c) const { return F(c).IsNull(); }
};

// The address of a row's columns ENDERECO, CEP (its first 8 characters), BAIRRO, CIDADE and UF
// (its first 2).
void PreencheEndereco(TkvEndereco& e, const TLinha& l) {
    e.Rua = l.S("ENDERECO");
    e.SetCEP(Copy(l.S("CEP"), 1, 8));
    e.Bairro = l.S("BAIRRO");
    e.Cidade = l.S("CIDADE");
    e.SetEstado(Copy(l.S("UF"), 1, 2));
}

// A code column read as a number and formatted; a text that is no number raises EConvertError.
std::string CodigoFormatado(const std::string& codigo, const char* mascara) {
    // A blank code counts as 0. With nine zeros as the mask, "12345" gives "000012345" and a blank
    // code gives "000000000".
    return FormatFloat(mascara, Trim(codigo).empty() ? 0 : StrToFloat(codigo));
}

// The beneficiary code, its digit and the agreement code by bank; the laser print knows no bank
// of its own here.
void PreencheCodigoCedente(TkvCedente& c, const TLinha& r, int banco, bool laser) {
    const std::string codigo = r.S("CODIGO_CEDENTE");
    if (laser) {
        c.CodigoCedente = CodigoFormatado(codigo, "000000000");
        c.DigitoCodigoCedente = r.S("DIGITO_CEDENTE");
        c.CodigoConvenio = r.S("CODIGO_EMPRESA_BANCO");
        return;
    }
    // Bank 707 has columns of its own for all three values; bank 224 further down shares only the
    // agreement code column with it.
    if (banco == 707) {
        c.CodigoCedente = CodigoFormatado(r.S("CODIGO_CEDENTE_DAYCOVAL"), "000000000");
        c.DigitoCodigoCedente = r.S("DIGITO_CEDENTE_DAYCOVAL");
        c.CodigoConvenio = r.S("OPERACAO_DAYCOVAL");
        return;
    }
    c.DigitoCodigoCedente = r.S("DIGITO_CEDENTE");
    c.CodigoConvenio = banco == 224 ? r.S("OPERACAO_DAYCOVAL") : r.S("CODIGO_EMPRESA_BANCO");
    // Bank 33 with at most 7 characters is padded to seven digits, so "1234" gives "0001234"; with
    // 8 characters or more it gets nine digits like the other banks. The length is that of the
    // column's text, before formatting.
    c.CodigoCedente = CodigoFormatado(codigo, banco == 33 && Length(codigo) <= 7 ? "0000000" : "000000000");
}

// The wallet printed on the boleto. A filled CARTEIRA_IMPRESSAO and an empty one go through two
// separate lists of bank rules, so a bank's rule in one list does not apply in the other.
std::string Carteira(const TLinha& r, int banco, const std::string& metodo) {
    const int registrada = r.I("COBRANCA_REGISTRADA");
    const int tipoCobranca = r.I("TIPO_COBRANCA_CARTEIRA");
    // The column itself is the last resort of this branch. Bank 399 with collection type 0 gives
    // "CSB" or "CNR" by registration, while with type 1 it prints the column's own text. The fixed
    // wallets of banks 453 and 422 below do not apply here.
    if (!r.Nulo("CARTEIRA_IMPRESSAO")) {
        if (banco == 741) return "19";
        if (banco == 399 && tipoCobranca == 0 && registrada == 1) return "CSB";
        if (banco == 399 && tipoCobranca == 0 && registrada == 0) return "CNR";
        return r.S("CARTEIRA_IMPRESSAO");
    }
    // Without a print wallet, bank 399 is decided by registration alone, whatever its collection
    // type. CARTEIRA serves the banks with no rule.
    if (banco == 453) return "CS-46";
    if (banco == 422 && metodo == "METODO_H") return "02";
    if (banco == 399) return registrada == 1 ? "CSB" : "CNR";
    if (banco == 741) return "19";
    return r.S("CARTEIRA");
}

// Lines 1 to 8 from the observation's sentences (each through its full stop), or, without an
// observation, from the instruction list.
std::array<std::string, 8> LinhasInstrucao(const std::string& observacao, const TStringList& instrucoes) {
    std::array<std::string, 8> linhas;
    if (Trim(observacao).empty()) {
        // Entries past the eighth are not returned, and lines without an entry stay empty.
        for (int i = 0; i < 8 && i < instrucoes.Count(); ++i) linhas[i] = Copy(instrucoes[i], 1, kLarguraLinha);
        return linhas;
    }
    // Line breaks go first, so that full stops alone decide where a line ends.
    std::string resto = SubstituiTexto(SubstituiTexto(observacao, "\r", ""), "\n", "");
    for (std::string& linha : linhas) {
        // Pos counts from 1 and gives 0 when no full stop is left. "Pagar no banco. Sem desconto.
        // Obs" fills two lines, and "Obs", which has no full stop, ends the loop.
        const int ponto = Pos(".", resto);
        if (ponto == 0) break;
        // The blank after the previous full stop is trimmed before the cut, so it takes none of
        // the 70 characters.
        linha = Copy(Trim(Copy(resto, 1, ponto)), 1, kLarguraLinha);
        resto = Delete(resto, 1, ponto);
    }
    return linhas;
}

}  // namespace

// Fills the engine's title from the row the boleto query stands on, without moving it. The queries
// of the issuer and the agency must be open already, and the form's bank, correspondent bank,
// billing method, interest method and boleto number must already be those of this title. The steps
// depend on each other: the account data come before the observation, and the observation before
// the instruction lines and the abatement.
TTextosBoleto TF_eDocImpressaoBoleto::PreencheTituloBoleto(int OpcaoValor, TPreenchimentoBoleto Modo) {
    const bool laser = Modo == TPreenchimentoBoleto::ImpressaoLaser;
    // Each title starts from the design-time title: nothing of the previous one carries over.
    IniciaTituloBoleto();
    // SubstituiObservacao sets these two flags, and it runs only for a title with an observation.
    // Without the reset, a title that has none would be filled by the flags of the one before.
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    const TLinha r{*Q_Impressao_Boleto_Laser};
    const TLinha cedente{*Q_DadosCedente};
    TkvTitulo& k = *kvBoleto;
    TkvContaBancaria& conta = k.Cedente.ContaBancaria;
    const int banco = static_cast<int>(Codigo_Banco);
    TTextosBoleto out;

    // The row's own text comes first, then the fixed sentence of bank 341, then CIDADE, the same
    // column that fills the payer's city below.
    if (!r.Nulo("LOCAL_PAGAMENTO")) k.LocalPagamento = r.S("LOCAL_PAGAMENTO");
    else k.LocalPagamento = banco == 341 ? "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ" : r.S("CIDADE");
    k.Cedente.LinhaDigitavelRecibPagador = r.S("LINHA_DIGITAVEL_RECIB_PAGADOR");
    k.DataVencimento = r.F("DATA_VENCIMENTO").AsDateTime();
    k.DataJuliana = r.S("VENCIMENTO_JULIANO");
    k.Parcela = r.S("PARCELA");
    k.TipoIdentificadorBoleto = r.I("TIPO_IDENTIFICADOR_BOLETO");
    k.CobrancaRegistrada = r.I("COBRANCA_REGISTRADA");
    // Banks 107 and 741 issue their boletos through Bradesco.
    conta.Banco.SetCodigo(banco == 107 || banco == 741 ? "237" : r.S("CODIGO_BANCO"));

    // Bank 604 names the beneficiary from its own column, except on the laser print. Otherwise the
    // row's name is used, and the issuer's when that is empty.
    if (banco == 604 && !laser) k.Cedente.Nome = r.S("NOME_BENEFICIARIO");
    else k.Cedente.Nome = !r.S("NOME_CEDENTE").empty() ? r.S("NOME_CEDENTE") : cedente.S("CEDENTE");
    // Without the switch the address keeps what IniciaTituloBoleto left in it.
    if (r.I("IMPRIME_ENDERECO_CEDENTE") == 1) k.Cedente.EnderecoCedente = r.S("ENDERECO_CEDENTE");
    k.Cedente.IdentificacaoEmpresa = r.S("IDENTIFICACAO_EMPRESA_COBRANCA");
    k.Cedente.CodigoEmpresaBanco = r.S("CODIGO_EMPRESA_BANCO");
    PreencheCodigoCedente(k.Cedente, r, banco, laser);
    // The length is taken from the column, because CodigoCedente has already been padded with
    // zeros and no longer tells a 7-character code apart.
    if (!laser) k.Cedente.Cedente7posicoes = banco == 104 && Length(r.S("CODIGO_CEDENTE")) == 7;

    conta.NumeroConta = r.S("CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = r.S("DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = r.S("TIPO_CONTA");
    // A null correspondent becomes an empty text, which the choice of the observation's bank below
    // tests for.
    conta.BancoCorrespondente = VarIsNull(Banco_Correspondente) ? "" : VarToStr(Banco_Correspondente);
    conta.UsoBanco = r.S("USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = r.I("IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = r.S("CIP");
    conta.NossoNumeroRegraPadrao = r.I("NOSSO_NUMERO_REGRA_PADRAO");
    conta.BoletoResponsabilidade = r.Nulo("BOLETO_RESPONSABILIDADE") ? "B" : r.S("BOLETO_RESPONSABILIDADE");
    k.AceiteDocumento = r.S("ACEITE_COBRANCA") == "S" ? adSim : adNao;
    // This replaces the agreement code that PreencheCodigoCedente has just set, so it must stay
    // after that call.
    if (banco == 246 || banco == 643) k.Cedente.CodigoConvenio = r.S("CODIGO_CONVENIO_PAGAMENTO");
    // The contract is cut out of the identification by position: "00001212345678" gives type "12",
    // number "1234567" and digit "8".
    if (banco == 453) {
        const std::string id = r.S("IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = Copy(id, 5, 2);
        conta.NumeroContrato = Copy(id, 7, 7);
        conta.DigitoContrato = Copy(id, 14, 1);
    }
    const bool correspondente320 = conta.BancoCorrespondente == "320";
    // With correspondent 320 the beneficiary's legal name, tax number and address come from the
    // issuer's row instead of the boleto query.
    if (correspondente320) {
        k.Cedente.RazaoSocial = cedente.S("CEDENTE");
        k.Cedente.NumeroCPFCGC = FormataNumero15(cedente.S("CGC"));
        PreencheEndereco(k.Cedente.Endereco, cedente);
    }
    // The code tested is the one given to the engine, not the form's bank. When correspondent 320
    // applies too, this replaces the street set just above and leaves the rest of that address.
    if (conta.Banco.Codigo() == "399" && r.I("COBRANCA_REGISTRADA") == 0) {
        k.Cedente.Endereco.Rua = r.S("ENDERECO_CEDENTE");
        k.Cedente.Endereco.Complemento = r.S("COMPLEMENTO_CEDENTE");
    }

    const TLinha agencia{*Q_AgenciaBoleto};
    conta.CodigoAgencia = agencia.S("CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = agencia.S("DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = agencia.S("CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = agencia.S("DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = agencia.S("NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = agencia.S("DIGITO_CONTA_CORRESPONDENTE");
    conta.PostoAgencia = agencia.S("POSTO_AGENCIA");
    if (!laser) {
        // These two members are set only outside the laser print. The second joins six values with
        // five bars, and an empty value keeps its bar so that positions hold: agency "1234" with
        // digit "5" and no correspondent data gives "1234|5||||".
        V_PostoAgencia = conta.PostoAgencia;
        V_DadosAgenciaBoleto = conta.CodigoAgencia + "|" + conta.DigitoAgencia + "|" + conta.CodigoAgenciaCorrespondente +
                               "|" + conta.DigitoAgenciaCorrespondente + "|" + conta.NumeroContaCorrespondente + "|" +
                               conta.DigitoContaCorrespondente;
    }
    // The reads above go through to this query, so it is closed only after the last of them.
    Q_AgenciaBoleto->Close();

    k.DataDocumento = r.F("DATA_EMISSAO").AsDateTime();
    k.NumeroDocumento = NomeArquivoValido(r.S("NUMERO_TITULO"));
    k.DataProcessamento = Now();
    k.NossoNumero = NumeroBoletoTitulo;
    k.Carteira = Carteira(r, banco, Metodo_Faturamento);
    k.ValorDocumento = Currency::FromDouble(r.N("VALOR"));
    // Option 2 charges a value that already includes interest, penalty and deductions, so the
    // title gets no discount, dated abatement or daily interest on top.
    if (OpcaoValor != 2) {
        // VALOR_DESCONTO lands in one of two engine fields: an abatement for these three methods,
        // a discount with its date for the others. Of the three, only METODO_E dates the
        // abatement.
        if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
            k.ValorAbatimento = Currency::FromDouble(r.N("VALOR_DESCONTO"));
            if (Metodo_Faturamento == "METODO_E") k.DataAbatimento = r.F("DATA_DESCONTO").AsDateTime();
        } else {
            k.DataDesconto = r.F("DATA_DESCONTO").AsDateTime();
            k.ValorDesconto = Currency::FromDouble(r.N("VALOR_DESCONTO"));
        }
        // With METODO_C the column is a percentage of the title's value: 0.2 on 1500 gives 0.2 /
        // 100 * 1500 = 3.00 a day. Otherwise it is already an amount.
        const double mora = Calculo_Mora == "METODO_C" ? r.N("MORA_DIARIA") / 100 * r.N("VALOR") : r.N("MORA_DIARIA");
        k.ValorMoraJuros = Currency::FromDouble(mora);
    }
    k.GeraObsevacaoPadraoVariaveis = 0;
    // The list starts empty, so the observation comes first and the billing method's lines follow
    // it.
    k.Instrucoes.Clear();

    Q_Observacao_Banco->Close();
    // With a correspondent bank the observation is that bank's, not the form's bank's. A
    // correspondent that is no number raises in the conversion.
    Q_Observacao_Banco->ParamByName("BANCO").SetAsFloat(conta.BancoCorrespondente.empty() ? Codigo_Banco
                                                                                         : StrToFloat(conta.BancoCorrespondente));
    Q_Observacao_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(r.F("SEQ_CONTA_CORRENTE_DEFAULT").Value());
    Q_Observacao_Banco->Open();
    const TLinha obs{*Q_Observacao_Banco};
    // A missing row and a null text both mean no observation. A text of blanks still counts as one
    // here, although LinhasInstrucao then falls back to the instruction list.
    const bool temObservacao = !Q_Observacao_Banco->IsEmpty() && !obs.Nulo("OBSERVACAO_BOLETO");
    if (temObservacao) {
        // A blank entry sets the observation off from what is above it, except with correspondent
        // 320.
        if (!correspondente320) k.Instrucoes.Add("  ");
        k.GeraObsevacaoPadraoVariaveis = obs.I("GERAR_OBS_PADRAO_VARIAVEIS");
        out.Observacao = SubstituiObservacao(obs.S("OBSERVACAO_BOLETO"), obs.I("GERAR_OBS_PADRAO_VARIAVEIS"), OpcaoValor);
        k.Instrucoes.Add(out.Observacao);
    }
    // The member keeps the text as stored, with its placeholders, while out.Observacao holds the
    // filled text. It must be read before the query closes.
    if (!laser) V_ObservacaoBoleto = temObservacao ? obs.S("OBSERVACAO_BOLETO") : "";
    Q_Observacao_Banco->Close();

    // Any other kind leaves the field as it is. This comes before PreencheInstrucoes, which may
    // replace the kind with an invoice (edFatura).
    const std::string especie = Trim(r.S("ESPECIE_BOLETO"));
    if (especie == "DM") k.EspecieDocumento = edDuplicataMercantil;
    else if (especie == "DMI") k.EspecieDocumento = edDuplicataMercantialIndicacao;
    PreencheInstrucoes(OpcaoValor, temObservacao, laser);

    k.Sacado.Nome = r.S("NOME_CLIENTE");
    // Only "F" is an individual, whose number is passed on as it stands. Every other value, an
    // empty one included, is treated as a company and its number formatted.
    if (r.S("TIPO_INSCRICAO") == "F") {
        k.Sacado.TipoInscricao = tiPessoaFisica;
        k.Sacado.NumeroCPFCGC = r.S("CNPJ_CLIENTE");
    } else {
        k.Sacado.TipoInscricao = tiPessoaJuridica;
        k.Sacado.NumeroCPFCGC = FormataNumero15(r.S("CNPJ_CLIENTE"));
    }
    PreencheEndereco(k.Sacado.Endereco, r);
    // An observation that states the abatement keeps the engine's own abatement field empty.
    const bool abatimentoNoBoleto =
        !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger() == 1;
    k.DescontoAbatimento =
        Currency::FromDouble(abatimentoNoBoleto && ObservacaoValorAbatimento == 0 ? r.N("DESCONTO_ABATIMENTO") : 0);
    // A correspondent bank is enough to print the guarantor, whatever the row's switch says.
    if (!VarIsNull(Banco_Correspondente) || r.I("IMPRIME_SACADOR_AVALISTA") == 1) {
        k.SacadoAvalista.Nome = r.S("SACADOR_AVALISTA");
        k.SacadoAvalista.NumeroCPFCGC = FormataNumero14(r.S("SACADOR_AVALISTA_CNPJ"));
    }
    if (laser) {
        // The laser print reads the delivery receipt switch of each title's own company.
        Q_ParametrosFinanceiro->Close();
        Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA").SetValue(r.F("CODIGO_EMPRESA").Value());
        Q_ParametrosFinanceiro->Open();
    }
    if (!Q_ParametrosFinanceiro->IsEmpty())
        k.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro->FieldByName("IMPRIME_COMPROVANTE_ENTREGA")->AsInteger() == 1 ? aSim : aNao;
    // The laser print takes only the observation from the result; the other texts stay empty.
    if (laser) return out;

    // The digitable line is asked for last, once bank, account, number, due date and value are in
    // the title.
    out.LinhaDigitavel = k.CodigoBarra()->LinhaDigitavel();
    // Only the stored text is cut; the title keeps the full place of payment.
    out.LocalPagamento = Copy(k.LocalPagamento, 1, kLarguraLinha);
    // With a non-blank observation the stored lines hold its sentences alone, without the billing
    // method's lines.
    out.LinhasInstrucao = LinhasInstrucao(out.Observacao, k.Instrucoes);
    return out;
}

// The billing methods' own lines (the first rule that applies), then the two lines of a boleto
// charged at its updated value. The laser print leaves out METODO_B's protest line and gives
// METODO_E's lines to bank 1 too, the protest line before the payment-order line.
void TF_eDocImpressaoBoleto::PreencheInstrucoes(int OpcaoValor, bool temObservacao, bool laser) {
    const TLinha r{*Q_Impressao_Boleto_Laser};
    TkvTitulo& k = *kvBoleto;
    TStringList& linhas = k.Instrucoes;
    const int banco = static_cast<int>(Codigo_Banco);
    // This reads the title, so the account data must have been filled before this method is
    // called.
    const bool correspondente320 = k.Cedente.ContaBancaria.BancoCorrespondente == "320";
    const std::string cobrarMulta = "Apos o vencimento cobrar " + r.S("MULTA") + "%";
    if (Metodo_Faturamento == "METODO_B" && r.I("EMPRESA_LOCAL") == 1) {
        linhas.Add("  ");
        if (!laser) {
            // The limit is exclusive: a title of exactly 300 gets the 20-day line.
            linhas.Add(r.N("VALOR") > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                          : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
            linhas.Add("  ");
        }
        linhas.Add("C.N.P.J./CEDENTE - " + Q_DadosCedente->FieldByName("CGC")->AsString());
        linhas.Add("  ");
        // An observation has normally added two entries, a blank and its text. These two blanks
        // stand in for them, so the list keeps the same length.
        if (!temObservacao) {
            linhas.Add("  ");
            linhas.Add("  ");
        }
        linhas.Add("(" + r.S("CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " + FloatToStr(r.N("NOTA_SAIDA")) + ")");
    } else if (Metodo_Faturamento == "METODO_E" && !temObservacao) {
        if (banco == 453) {
            k.EspecieDocumento = edFatura;
            if (OpcaoValor != 2) linhas.Add(cobrarMulta);
            linhas.Add("Sujeito a protesto apos 05 dias do vencimento");
        } else if (!correspondente320 && laser) {
            k.EspecieDocumento = edFatura;
            linhas.Add(cobrarMulta);
            if (ObservacaoDiasProtesto == 0) linhas.Add("Sujeito a protesto apos 03 dias do vencimento");
            linhas.Add("***Ordem de pagamento nao quita o boleto***");
        } else if (!correspondente320) {
            k.EspecieDocumento = edFatura;
            // Outside the laser print, bank 1 gets the document kind but none of the lines.
            if (banco != 1) {
                if (OpcaoValor != 2) linhas.Add(cobrarMulta);
                linhas.Add("***Ordem de pagamento nao quita o boleto***");
                if (ObservacaoDiasProtesto == 0) linhas.Add("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (Metodo_Faturamento == "METODO_H" && banco == 107) {
        k.EspecieDocumento = edFatura;
        if (OpcaoValor != 2)
            linhas.Add("Após o vencimento cobrar R$" + FormatFloat(",0.00", r.N("MULTA") * r.N("VALOR")) +
                       " diários, referentes a mora.");
        linhas.Add("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    // This stands apart from the chain above, so the two lines close the list for every billing
    // method.
    if (OpcaoValor == 2) {
        linhas.Add("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        linhas.Add("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
}

}  // namespace vorna

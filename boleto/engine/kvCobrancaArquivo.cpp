// TkvCobranca: the remittance and return files of the titles, dispatched to the bank class of the
// file's bank, and the plain-text report of a file and its titles. Files are written through a
// temporary name beside the target and renamed over it only once complete.
#include <filesystem>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/AtomicFile.h"

namespace vorna {

namespace {

// The result is never null, so callers use it without a test. An unknown bank and a bank lacking
// the operation raise different messages; `semOperacao` must hold one %s for the bank number.
std::unique_ptr<TkvClasseBanco> ClasseDoArquivo(const std::string& numero, TkvOperacaoBanco op, const char* semOperacao) {
    auto classe = CriarClasseBanco(numero);
    if (!classe)
        throw Exception(Format("Processamento de arquivos remessa / retorno para o banco %s não está disponível", {numero}));
    if (!classe->Publica(op)) throw Exception(Format(semOperacao, {numero}));
    return classe;
}

// UTF-16 (either order) to UTF-8; unpaired surrogates become U+FFFD.
std::string DeUtf16(std::string_view bytes, bool bigEndian) {
    std::u32string u;
    // Works in steps of two bytes; an odd byte at the end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Reads the two bytes at `k` and `k + 1`, so the caller must have checked that both exist.
        // In little-endian order 41 00 gives 0x0041.
        auto unidade = [&](size_t k) {
            unsigned char a = static_cast<unsigned char>(bytes[k]), b = static_cast<unsigned char>(bytes[k + 1]);
            return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
        };
        char32_t c = unidade(i);
        // A high surrogate needs a whole second unit behind it, hence the check that byte `i + 3`
        // exists.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            char32_t d = unidade(i + 2);
            if (d >= 0xDC00 && d < 0xE000) {
                // Each surrogate carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600.
                u.push_back(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
                // Skips the low surrogate; the loop's own step then passes the high one.
                i += 2;
                continue;
            }
        }
        // Only the unpaired unit is replaced. The unit after it is read again on its own, so a
        // valid character there survives.
        u.push_back(c >= 0xD800 && c < 0xE000 ? 0xFFFD : c);
    }
    return Utf8Encode(u);
}

// The file as text: Windows-1252 unless it begins with a UTF-8 or UTF-16 byte-order mark.
std::string TextoDoArquivo(const std::string& bytes) {
    // The mark has to go before the text is split: left in, it would lengthen the first line,
    // whose length and fixed positions LerRetorno uses to recognise the file.
    if (StartsStr("\xEF\xBB\xBF", bytes)) return bytes.substr(3);
    if (StartsStr("\xFF\xFE", bytes)) return DeUtf16(std::string_view(bytes).substr(2), false);
    if (StartsStr("\xFE\xFF", bytes)) return DeUtf16(std::string_view(bytes).substr(2), true);
    return DecodeCp1252(bytes);
}

}  // namespace

// The bank class fills a list of lines from this component, and the file is written only after it
// has succeeded. The first title's bank decides for the whole file.
bool TkvCobranca::GerarRemessa() {
    if (Titulos.Count() == 0)
        throw Exception("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    // A test remittance keeps its kind; any other value is changed and stays changed after the
    // call. This comes before the bank class runs because that class receives this component.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
    const std::string numero = FormatarCampo(Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    auto classe = ClasseDoArquivo(numero, TkvOperacaoBanco::GerarRemessa,
                                  "A geração de arquivo remessa para o banco %s não está disponível");
    TStringList remessa;
    // NomeArquivo has not been touched at this point, so an earlier file of that name survives a
    // refusal.
    if (!classe->GerarRemessa(*this, remessa)) return false;
    std::string texto;
    // The last line gets its CR LF too. The text is encoded once, as a whole, when it is written.
    for (const std::string& linha : remessa.Items()) texto += linha + "\r\n";
    // On the disk before it takes its name: a crash never leaves a bank file empty or cut.
    WriteFileDurably(NomeArquivo, EncodeCp1252(texto));
    return true;
}

// The header line identifies the layout and the bank, and the bank class then reads the whole file
// into Titulos. The list is emptied first, so a file rejected by the checks here leaves it empty,
// not holding the previous titles.
bool TkvCobranca::LerRetorno() {
    Titulos.Clear();
    std::error_code ec;
    // With an error code the test does not throw: a missing file, a directory and a path that
    // cannot be read all end in the same message.
    if (!std::filesystem::is_regular_file(NomeArquivo, ec))
        throw Exception(Format("O arquivo %s não foi localizado", {NomeArquivo}));
    TStringList retorno;
    retorno.SetText(TextoDoArquivo(ReadWholeFile(NomeArquivo)));
    // Returns before LayoutArquivo and TipoMovimento are written, so both keep their former values
    // for so short a file.
    if (retorno.Count() <= 2) return false;
    const std::string& primeira = retorno[0];
    std::string numero;
    // Only the first line's length selects the layout; the other lines are not measured here.
    // LayoutArquivo is set before the header is checked, so it changes even when the file is then
    // rejected.
    switch (Length(primeira)) {
        case 240:
            LayoutArquivo = laCNAB240;
            // Positions count from 1. Position 143 must hold "2" for a return file, and the bank
            // number is in positions 1 to 3.
            if (Copy(primeira, 143, 1) != "2")
                throw Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
            numero = Copy(primeira, 1, 3);
            break;
        case 400:
            LayoutArquivo = laCNAB400;
            // This layout is recognised by its first 19 characters, and the bank number is in
            // positions 77 to 79.
            if (Copy(primeira, 1, 19) != "02RETORNO01COBRANCA")
                throw Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
            numero = Copy(primeira, 77, 3);
            break;
        default:
            LayoutArquivo = laOutro;
            throw Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    }
    // Set once the header has been accepted, and before the bank lookup, so it remains even if
    // that lookup raises.
    TipoMovimento = tmRetorno;
    // The number needs no padding as it does for a remittance: it was cut as three characters from
    // a line known to be long enough.
    auto classe = ClasseDoArquivo(numero, TkvOperacaoBanco::LerRetorno,
                                  "O processamento de arquivo retorno do banco %s não está disponível");
    // The bank's own answer: a bank without return files says false.
    return classe->LerRetorno(*this, retorno);
}

// ---------------------------------------------------------------- report

namespace {

// Kinds without a line of their own, such as toRetornoLiquidadoEmCartorio, get the default text,
// and so would a newly added one. The texts are literals and need no freeing.
const char* TextoOcorrencia(TTipoOcorrencia o) {
    switch (o) {
        case toRemessaRegistrar: return "Registrar o título no banco";
        case toRemessaBaixar: return "Baixar o título no banco";
        case toRemessaDebitarEmConta: return "Debitar em conta";
        case toRemessaConcederAbatimento: return "Conceder abatimento";
        case toRemessaCancelarAbatimento: return "Cancelar abatimento";
        case toRemessaConcederDesconto: return "Conceder desconto";
        case toRemessaCancelarDesconto: return "Cancelar desconto";
        case toRemessaAlterarVencimento: return "Alterar vencimento";
        case toRemessaProtestar: return "Protestar o título";
        case toRemessaCancelarInstrucaoProtesto: return "Cancelar instrução de protesto";
        case toRemessaDispensarJuros: return "Dispensar juros";
        case toRemessaAlterarNomeEnderecoSacado: return "Alterar nome e endereço do sacado";
        case toRemessaOutrasOcorrencias: return "Outras ocorrências de remessa";
        case toRetornoRegistroConfirmado: return "Registro do título foi confirmado";
        case toRetornoRegistroRecusado: return "Registro do título foi recusado";
        case toRetornoComandoRecusado: return "Comando recusado";
        case toRetornoLiquidado: return "O título foi liquidado";
        case toRetornoBaixado: return "O título foi baixado";
        case toRetornoRecebimentoInstrucaoBaixar: return "Recebimento de instrução para baixar título";
        case toRetornoBaixaOuLiquidacaoEstornada: return "Baixa / liquidação estornada";
        case toRetornoTituloEmSer: return "Título em ser";
        case toRetornoRecebimentoInstrucaoConcederAbatimento: return "Recebimento de instrução para conceder abatimento";
        case toRetornoAbatimentoConcedido: return "Abatimento concedido";
        case toRetornoRecebimentoInstrucaoCancelarAbatimento: return "Recebimento de instrução para cancelar abatimento";
        case toRetornoAbatimentoCancelado: return "Abatimento cancelado";
        case toRetornoRecebimentoInstrucaoConcederDesconto: return "Recebimento de instrução para conceder desconto";
        case toRetornoDescontoConcedido: return "Desconto concedido";
        case toRetornoRecebimentoInstrucaoCancelarDesconto: return "Recebimento de instrução para cancelar desconto";
        case toRetornoDescontoCancelado: return "Desconto cancelado";
        case toRetornoRecebimentoInstrucaoAlterarDados: return "Recebimento de instrução para alterar dados";
        case toRetornoDadosAlterados: return "Dados alterados";
        case toRetornoRecebimentoInstrucaoAlterarVencimento: return "Recebimento de instrução para alterar vencimento";
        case toRetornoVencimentoAlterado: return "Vencimento alterado";
        case toRetornoRecebimentoInstrucaoProtestar: return "Recebimento de instrução para protestar título";
        case toRetornoProtestado: return "Título protestado";
        case toRetornoRecebimentoInstrucaoSustarProtesto: return "Recebimento de instrução para sustar protesto";
        case toRetornoProtestoSustado: return "Protesto sustado";
        case toRetornoDebitoEmConta: return "Debitado em conta";
        case toRetornoRecebimentoInstrucaoAlterarNomeSacado: return "Recebimento de instrução para alterar nome do sacado";
        case toRetornoNomeSacadoAlterado: return "Nome do sacado alterado";
        case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado: return "Recebimento instrução para alterar endereço do sacado";
        case toRetornoEnderecoSacadoAlterado: return "Endereço do sacado alterado";
        case toRetornoEncaminhadoACartorio: return "Título encaminhado para cartório";
        case toRetornoRetiradoDeCartorio: return "Título retirado do cartório";
        case toRetornoRecebimentoInstrucaoDispensarJuros: return "Recebimento de instrucão para dispensar juros";
        case toRetornoJurosDispensados: return "Juros dispensados";
        case toRetornoManutencaoTituloVencido: return "Manutenção de título vencido";
        case toRetornoRecebimentoInstrucaoAlterarTipoCobranca: return "Recebimento de instrução para alterar tipo de cobrança";
        case toRetornoTipoCobrancaAlterado: return "Tipo de cobrança alterado";
        case toRetornoDespesasProtesto: return "Despesas com protesto";
        case toRetornoDespesasSustacaoProtesto: return "Despesas com sustação de protesto";
        case toRetornoProtestoOuSustacaoEstornado: return "Protesto ou sustação estornado";
        case toRetornoDebitoTarifas: return "Débito de tarifas";
        case toRetornoOutrasOcorrencias: return "Outra ocorrência de retorno";
        default: return "Outra ocorrência não identificada";
    }
}

// A field holding only blanks counts as not filled in, so its report line is left out.
bool Informado(std::string_view v) { return !Trim(v).empty(); }
// Two decimals and at least one digit before them, so zero still prints as an amount.
std::string Valor(const Currency& v) { return FormatCurr("#,##0.00", v); }

// A CPF in the 11-digit mask. A return's payer field is 15 digits wide, so a CPF arrives with
// zeros on its left; a number that is no CPF of digits keeps the wide mask.
std::string MascaraCPF(const std::string& numero) {
    std::string n = Trim(numero);
    const bool digitos = !n.empty() && n.find_first_not_of("0123456789") == std::string::npos;
    // Cuts to the last 11 digits only if everything before them is zero. In "000012345678909" the
    // first other digit is at index 4, which equals 15 - 11, so "12345678909" remains. A 14-digit
    // number starting with 1 fails the test and keeps its length. For all zeros the search gives
    // npos, which passes, leaving eleven zeros.
    if (digitos && n.size() > 11 && n.find_first_not_of('0') >= n.size() - 11) n = n.substr(n.size() - 11);
    // Shorter numbers are filled up first: "123456789" becomes "00123456789". The size test also
    // keeps the subtraction from going below zero.
    if (digitos && n.size() <= 11) return FormatarMascara("!000\\.000\\.000\\-00;0; ", std::string(11 - n.size(), '0') + n);
    // Empty, non-digit and longer numbers end here, formatted from the text as given, not from the
    // trimmed copy.
    return FormatarMascara("!###\\.###\\.###\\.###\\-##;0; ", numero);
}

// The line with the name is chosen by the kind of registration; the address and account lines
// appear only when there is something to show.
void BlocoPessoa(TStringList& r, const TkvPessoa& p) {
    switch (p.TipoInscricao) {
        case tiPessoaFisica: r.Add(" Nome / CPF      : " + p.Nome + " / " + MascaraCPF(p.NumeroCPFCGC)); break;
        case tiPessoaJuridica:
            r.Add(" Nome / CNPJ     : " + p.Nome + " / " + FormatarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
            break;
        case tiOutro: r.Add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC); break;
    }
    const TkvEndereco& e = p.Endereco;
    // Joining the parts means that one filled part is enough to print the line. The separators are
    // fixed, so empty parts leave theirs behind. The e-mail is neither tested nor printed.
    if (Informado(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()))
        r.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " + e.Cidade +
              " - " + e.Estado() + " - " + FormatarMascara("#####\\-##;0; ", e.CEP()));
    const TkvContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides: without it, branch and account are not shown. Nome() raises for
    // a bank that has no class, and that exception ends the whole report.
    if (Informado(c.Banco.Codigo()))
        r.Add(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() + " / " +
              Trim(c.CodigoAgencia) + " / " + Trim(c.NumeroConta) + "-" + Trim(c.DigitoConta));
}

// Labels are padded to 17 characters so that the colons line up; a new one should keep that width.
// Optional fields are left out when blank, zero or undated.
void BlocoTitulo(TStringList& r, const TkvTitulo& t) {
    r.Add("");
    r.Add(std::string("Tipo ocorrência  : ") + TextoOcorrencia(t.TipoOcorrencia));
    if (Informado(t.MotivoRejeicaoComando)) r.Add("Motivo rejeição  : " + t.MotivoRejeicaoComando);
    if (Informado(t.SeuNumero)) r.Add("Seu número       : " + t.SeuNumero);
    // The check digit needs the title's bank class, so it is calculated only when the account asks
    // for it with the value 1.
    if (Informado(t.NossoNumero))
        r.Add("Nosso número     : " + t.NossoNumero +
              (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.DigitoNossoNumero() : std::string()));
    if (Informado(t.Carteira)) r.Add("Carteira         : " + t.Carteira);
    if (Informado(t.NumeroDocumento)) r.Add("Número documento : " + t.NumeroDocumento);
    // The order here is the order in the report. A date of 0 means "not set" and prints nothing.
    const std::pair<const char*, TDateTime> datas[] = {{"Data documento   : ", t.DataDocumento},
                                                       {"Data vencimento  : ", t.DataVencimento},
                                                       {"Data ocorrência  : ", t.DataOcorrencia},
                                                       {"Data crédito     : ", t.DataCredito}};
    for (const auto& [rotulo, data] : datas)
        if (data != 0) r.Add(rotulo + DateToStr(data));
    const Currency zero(0);
    // Printed even when zero, unlike the amounts below, which appear only when above zero.
    r.Add("Valor documento  : " + Valor(t.ValorDocumento));
    if (t.ValorDespesaCobranca > zero) r.Add("Despesa cobrança : " + Valor(t.ValorDespesaCobranca));
    if (t.DataAbatimento != 0) r.Add("Abatimento até   : " + DateToStr(t.DataAbatimento));
    if (t.ValorAbatimento > zero) r.Add("Valor abatimento : " + Valor(t.ValorAbatimento));
    // The date changes the meaning of the amount: with one it is labelled as a discount per day,
    // without one as a single discount. The value itself is printed as stored, with no
    // multiplication by days.
    if (t.ValorDesconto > zero) {
        if (t.DataDesconto != 0) {
            r.Add("Desconto até     : " + DateToStr(t.DataDesconto));
            r.Add("Vr. desconto/dia : " + Valor(t.ValorDesconto));
        } else {
            r.Add("Valor desconto   : " + Valor(t.ValorDesconto));
        }
    }
    // Same rule as for the discount: a start date turns the label into interest per day.
    if (t.ValorMoraJuros > zero) {
        if (t.DataMoraJuros != 0) {
            r.Add("Juros a partir de: " + DateToStr(t.DataMoraJuros));
            r.Add("Valor juros/dia  : " + Valor(t.ValorMoraJuros));
        } else {
            r.Add("Valor mora/juros : " + Valor(t.ValorMoraJuros));
        }
    }
    if (t.ValorOutrosCreditos > zero) r.Add("Outros acréscimos: " + Valor(t.ValorOutrosCreditos));
    if (t.ValorIOF > zero) r.Add("Valor IOF        : " + Valor(t.ValorIOF));
    // Calculated here, and only for a title with a credit date. For a document of 100.00 with
    // charge 2.50, rebate 10.00, discount 5.00, interest 1.20, no other credits and other expenses
    // 0.70, it gives 83.00. Other expenses are subtracted although they have no line of their own,
    // and IOF is not part of the sum.
    if (t.DataCredito != 0)
        r.Add("Valor do crédito : " + Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                                            t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas));
    if (t.DataProtesto != 0) r.Add("Protestar em     : " + DateToStr(t.DataProtesto));
    if (t.DataBaixa != 0) r.Add("Baixar em        : " + DateToStr(t.DataBaixa));
    r.Add("CEDENTE");
    // Prints only what the beneficiary shares with the payer; its own code follows below.
    BlocoPessoa(r, t.Cedente);
    // A file that carries the code without its digit (the Caixa CNAB 240 header) gets no hyphen.
    if (Informado(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
        r.Add(" Código cedente  : " + Trim(t.Cedente.CodigoCedente) +
              (Informado(t.Cedente.DigitoCodigoCedente) ? "-" + Trim(t.Cedente.DigitoCodigoCedente) : std::string()));
    r.Add("SACADO");
    BlocoPessoa(r, t.Sacado);
    std::string instrucoes;
    // The separator goes before each line except the first, so the joined text has no line break
    // added at its end.
    for (int i = 0; i < t.Instrucoes.Count(); ++i) instrucoes += (i ? "\r\n" : "") + t.Instrucoes[i];
    if (Informado(instrucoes)) {
        r.Add("<INSTRUÇÕES>     :");
        // All instructions go in with a single Add, so one call can bring several printed lines.
        r.Add(instrucoes);
    }
    r.Add("");
    r.Add(std::string(80, '-'));
}

}  // namespace

// Builds the heading and then one block per title, in list order, without changing the component.
// An empty list gives the heading alone.
std::unique_ptr<TStringList> TkvCobranca::GerarRelatorio() const {
    auto r = std::make_unique<TStringList>();
    // Both tables are indexed directly by the enumeration's value, so their order must follow
    // TLayoutArquivo and TTipoMovimento. A new enumerator needs an entry here, or the index would
    // run past the end.
    static const char* const layouts[] = {"CNAB240", "CNAB400", "Outro"};
    static const char* const movimentos[] = {"Remessa", "Retorno", "Remessa - Teste", "Retorno - Teste", "Outro"};
    r->Add(std::string(80, '='));
    r->Add("");
    r->Add("Nome do arquivo  : " + NomeArquivo);
    r->Add("Número do arquivo: " + std::to_string(NumeroArquivo));
    // The time is added only when it is not zero, so a file stamped exactly at midnight shows the
    // date alone.
    r->Add("Data do arquivo  : " + DateToStr(DataArquivo) +
           (TimeOf(DataArquivo) != 0 ? " " + TimeToStr(DataArquivo) : std::string()));
    r->Add(std::string("Layout do arquivo: ") + layouts[LayoutArquivo]);
    r->Add(std::string("Tipo de movimento: ") + movimentos[TipoMovimento]);
    r->Add("");
    r->Add(std::string(80, '='));
    for (int i = 0; i < Titulos.Count(); ++i) BlocoTitulo(*r, Titulos[i]);
    return r;
}

}  // namespace vorna

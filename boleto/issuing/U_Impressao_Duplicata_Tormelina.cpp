// One job per title on the screen's duplicata printer (96 columns by 66 lines unless the host set
// others): issue date in words, number and value, discount or abatement, the late-payment
// sentence, the payer (the rural property's address when the title comes from a point-of-sale
// sale for one), the place of payment, the amount in words on three lines of 43 characters padded
// with asterisks, the invoice's day, the species and the agent, then the title's notes from line 13
// downwards.
#include "boleto/issuing/U_Impressao_Duplicata_Tormelina.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "boleto/issuing/U_Impressao_Duplicata.h"
#include "boleto/issuing/U_Impressao_Matricial.h"
#include "frame/Extenso.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostNotaFaturada.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

// The open titles of key list 2 with what the form prints of them.
const std::vector<std::string> kSqlDuplicatas = {
    "select titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,                     ",
    "       decode(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original,                          ",
    "              titulo.data_vencimento) data_vencimento,                                                  ",
    "       titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,      ",
    "       cli.razao_social, cli.endereco || nvl2(cli.numero, ', ' || cli.numero, null) endereco,            ",
    "       cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,                                       ",
    "       cli.endereco_cobranca || nvl2(cli.numero_cobranca, ', ' || cli.numero_cobranca, null)            ",
    "         || nvl2(cli.cep_cobranca, ' - CEP.' || cli.cep_cobranca, null)                                 ",
    "         || nvl2(cidc.nome, ' - ' || cidc.nome, null) || nvl2(cidc.uf, '-' || cidc.uf, null) praca_pagamento,",
    "       nvl(cli.bairro_cobranca, nvl(cli.bairro, ' - ')) bairro_cobranca, cid.nome descricao, cid.uf,      ",
    "       nvl2(rep.codigo_representante, rep.codigo_representante || ' - ' || rep.razao_social, null) representante,",
    "       banco.codigo_banco || ' - ' || banco.nome banco, nvl(titulo.abatimento, 0) abatimento,            ",
    "       to_char(ns.data_saida, 'DD') nota_dia_saida                                                      ",
    "  from vorna_fin.titulo_receber titulo                                                                  ",
    "  join vorna_fin.cliente cli on cli.codigo_cliente = titulo.codigo_cliente                              ",
    "  left join vorna_fin.representante rep on rep.codigo_representante = titulo.codigo_representante       ",
    "  left join vorna_fin.banco banco on banco.codigo_banco = titulo.codigo_banco                           ",
    "  join vorna_fin.especie_cobranca ec on ec.id_especie_cobranca = titulo.id_especie_cobranca             ",
    "  cross join vorna.config_vorna c                                                                       ",
    "  left join vorna_fin.relacionamento_titulo_receber rt                                                  ",
    "         on rt.sequencial_titulo_receber = titulo.sequencial_titulo_receber                             ",
    "  left join vorna_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida              ",
    "  left join vorna_fin.cep cep on cep.cep = cli.cep                                                      ",
    "  left join vorna_fin.cidade cid on cid.codigo_cidade = cep.codigo_cidade                               ",
    "  left join vorna_fin.cep cepc on cepc.cep = cli.cep_cobranca                                           ",
    "  left join vorna_fin.cidade cidc on cidc.codigo_cidade = cepc.codigo_cidade                            ",
    " where titulo.data_baixa is null                                                                        ",
    "   and titulo.sequencial_titulo_receber in (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 2)        ",
    " order by titulo.sequencial_titulo_receber                                                              ",
};

constexpr const char* kSqlObservacoes =
    "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,\r\n"
    "t.observacao2, t.observacao3, t.observacao4\r\n"
    " From Vorna_fin.titulo_receber_observacao t\r\n"
    " Where t.sequencial_titulo_receber =:sequencial_titulo_receber\r\n";

// The rural property of the point-of-sale sale the title comes from.
constexpr const char* kSqlProdutor =
    "select p.inscricao_produtor, p.endereco, p.cidade, p.cep, p.uf\r\n"
    "  from vorna_fin.relacionamento_titulo_receber r\r\n"
    "  join vorna_fin.venda_pdv v on v.id_venda_pdv = r.id_venda_pdv\r\n"
    "  join vorna_coop.propriedade_rural p on p.id_propriedade_rural = v.id_propriedade_rural\r\n"
    " where r.sequencial_titulo_receber = :p_sequencial_titulo_receber\r\n";

// A title with an agreement instruction whose order has an item with a contractual discount.
constexpr const char* kSqlAcordo =
    " SELECT 1 \r\n"
    "  FROM vorna_fin.instrucao_titulo it\r\n"
    "  JOIN vorna_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\r\n"
    "  JOIN vorna_fin.relacionamento_titulo_receber rt ON rt.sequencial_titulo_receber = it.sequencial_titulo_receber\r\n"
    "  JOIN vorna_ven.pedido p ON p.sequencial_pedido = rt.sequencial_pedido\r\n"
    "  JOIN vorna_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido\r\n"
    " WHERE it.sequencial_titulo_receber = :sequencial_titulo_receber\r\n"
    "   AND ic.campo_modificacao = 'A'\r\n"
    "   AND ip.desconto_contratual > 0\r\n";

std::unique_ptr<TQuery> NovaConsulta(const char* sql) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// The digits as a number laid into the mask's zeros from the right; a longer number keeps its
// extra digits in front.
std::string FormataDocumento(std::string& texto, std::string_view mascara) {
    std::string digitos = ApenasDigitos(texto);
    if (digitos.empty()) return texto;
    digitos.erase(0, std::min(digitos.find_first_not_of('0'), digitos.size() - 1));
    const size_t posicoes = static_cast<size_t>(std::count(mascara.begin(), mascara.end(), '0'));
    if (digitos.size() < posicoes) digitos.insert(0, posicoes - digitos.size(), '0');
    const size_t extra = digitos.size() - posicoes;
    std::string formatado = digitos.substr(0, extra);
    size_t d = extra;
    for (char m : mascara) formatado += m == '0' ? digitos[d++] : m;
    texto = formatado;
    return formatado;
}

void PerguntaCondicoesEspeciais(TF_Nota_Faturada& f) {
    if (f.PerguntouCondicoes) return;
    const std::string resposta = InputBox("Condições Especiais", "", "5,00%");
    f.CondicoesEspeciais =
        Trim(resposta).empty() ? std::string() : Format("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES", {resposta});
    f.PerguntouCondicoes = true;
}

// The amount in words with its asterisks, in three printed pieces.
void PreparaExtenso(TF_Nota_Faturada& f, double valor) {
    TExtenso& extenso = ExtensoNotaFaturada(f);
    extenso.SetValue(valor);
    f.ValorExtenso = Trim(extenso.Text() + " " + ReplicaCaractere(U'*', 135));
    auto pedaco = [&](int inicio) { return UpperCase(RemoveAcentos(Copy(f.ValorExtenso, inicio, 43))); };
    f.LinhaExtenso1 = pedaco(1);
    f.LinhaExtenso2 = pedaco(44);
    f.LinhaExtenso3 = pedaco(87);
}

// One duplicata's job: everything the title and its producer give, the title's notes.
class TDuplicataTormelina {
public:
    TDuplicataTormelina(TF_Nota_Faturada& f, TQuery& produtor, TQuery& acordo)
        : f_(f), rd_(*f.RDprint1), titulo_(*f.Q_Impressao_Duplicata), produtor_(produtor), acordo_(acordo) {}

    void Imprime() {
        TTrabalhoMatricial trabalho(rd_);
        const Variant chave = titulo_.FieldByName("sequencial_titulo_receber")->Value();
        acordo_.Close();
        acordo_.ParamByName("sequencial_titulo_receber").SetValue(chave);
        acordo_.Open();
        const std::string textoAcordo = acordo_.IsEmpty() ? std::string() : "REF. ACORDO COMERCIAL";
        produtor_.Close();
        produtor_.ParamByName("p_sequencial_titulo_receber").SetValue(chave);
        produtor_.Open();
        ImprimeCabecalho(textoAcordo);
        ImprimeSacado();
        ImprimeRodape();
        ImprimeObservacoes(chave);
        // A cancelled dialog leaves the job unsent and the duplicata as it was. After an OK the
        // mark is written before the job goes out and kept only once the printer took it: a
        // failure of either prints nothing and marks nothing.
        if (!trabalho.Setup()) {
            trabalho.Fechar();
            return;
        }
        MarcaDuplicatasEmitidas({chave}, [&] { trabalho.Fechar(); });
    }

private:
    std::string Texto(const char* coluna) const { return titulo_.FieldByName(coluna)->AsString(); }
    // A date in the short date format. The due date is a DECODE of two date columns, which the
    // embedded driver gives back as a day count; through here it prints as a date field does.
    std::string TextoData(const char* coluna) const {
        const TField* campo = titulo_.FieldByName(coluna);
        return campo->IsNull() ? std::string() : DateToStr(campo->AsDateTime());
    }
    // The producer's column when the title has a producer with it filled, else the title's.
    std::string DoProdutor(const char* colunaProdutor, const char* colunaTitulo) const {
        if (!produtor_.IsEmpty()) {
            const std::string valor = produtor_.FieldByName(colunaProdutor)->AsString();
            if (!Trim(valor).empty()) return valor;
        }
        return Texto(colunaTitulo);
    }

    void ImprimeCabecalho(const std::string& textoAcordo) {
        const TPartesDataHora emissao = DecompoeDataHora(titulo_.FieldByName("data_emissao")->AsDateTime());
        const std::string mes = AnsiUpperCase(NomeMes(emissao.Mes));
        const std::string ano = IntToStr(emissao.Ano);
        ImprimeTexto(rd_, 7, 56, FormatFloat("00", emissao.Dia) + " DE " + mes + " DE " + ano);
        ImprimeTexto(rd_, 9, 7, mes);
        ImprimeTexto(rd_, 9, 22, ano);
        ImprimeTexto(rd_, 11, 29, Texto("numero_titulo"), comp17);
        ImprimeTexto(rd_, 11, 38, "R$");
        ImprimeTexto(rd_, 11, 41, PreencheEspacosEsquerda(FormatFloat(",0.00", titulo_.FieldByName("valor")->AsFloat()), 10));
        ImprimeTexto(rd_, 11, 53, Texto("numero_titulo"), comp17);
        const bool aApresentacao =
            titulo_.FieldByName("data_vencimento")->AsDateTime() == titulo_.FieldByName("data_emissao")->AsDateTime();
        ImprimeTexto(rd_, 11, 62, aApresentacao ? std::string("C/Apresen.") : TextoData("data_vencimento"), comp12);
        if (titulo_.FieldByName("abatimento")->AsFloat() > 0) {
            ImprimeTexto(rd_, 13, 36, "R$ " + Texto("abatimento") + " " + textoAcordo, comp17);
        } else if (titulo_.FieldByName("desconto")->AsFloat() > 0) {
            ImprimeTexto(rd_, 13, 38, Texto("desconto"));
            ImprimeTexto(rd_, 13, 60, TextoData("data_desconto"));
        }
        ImprimeTexto(rd_, 14, 38, f_.CondicoesEspeciais, comp17);
    }

    void ImprimeSacado() {
        ImprimeTexto(rd_, 15, 39, Texto("razao_social"));
        ImprimeTexto(rd_, 16, 39, DoProdutor("ENDERECO", "ENDERECO"));
        ImprimeTexto(rd_, 17, 39, DoProdutor("CIDADE", "descricao"));
        ImprimeTexto(rd_, 17, 66, DoProdutor("CEP", "cep"), comp17);
        ImprimeTexto(rd_, 17, 77, DoProdutor("UF", "uf") + " ", comp17);
        ImprimeTexto(rd_, 18, 39, Copy(Texto("praca_pagamento"), 1, 70), comp17);
        ImprimeTexto(rd_, 19, 39, Copy(Texto("bairro_cobranca"), 1, 50), comp17);
        std::string cgc = Texto("CGC");
        ImprimeTexto(rd_, 20, 39, Texto("Tipo_Pessoa") == "J" ? FormataCNPJ(cgc) : FormataCPF(cgc), comp17);
        ImprimeTexto(rd_, 20, 66, DoProdutor("INSCRICAO_PRODUTOR", "inscricao_estadual"), comp17);
    }

    void ImprimeRodape() {
        PreparaExtenso(f_, titulo_.FieldByName("valor")->AsFloat());
        ImprimeTexto(rd_, 22, 38, f_.LinhaExtenso1);
        ImprimeTexto(rd_, 23, 38, f_.LinhaExtenso2);
        ImprimeTexto(rd_, 24, 38, f_.LinhaExtenso3);
        ImprimeTexto(rd_, 31, 29, Texto("nota_dia_saida"));
        ImprimeTexto(rd_, 32, 29, Texto("descricao_especie_cobranca"));
        ImprimeTexto(rd_, 33, 29, Copy("REPRESENTANTE.: " + Texto("representante"), 1, 52));
    }

    // One line a note from line 13, without a page break.
    void ImprimeObservacoes(const Variant& chave) {
        TQuery& q = *f_.Q_Observacao;
        q.Close();
        q.ParamByName("sequencial_titulo_receber").SetValue(chave);
        q.Open();
        for (int linha = 13; !q.Eof(); q.Next(), ++linha) {
            ImprimeTexto(rd_, linha, 2, q.FieldByName("Observacao1")->AsString());
            ImprimeTexto(rd_, linha, 5, q.FieldByName("observacao2")->AsString());
            ImprimeTexto(rd_, linha, 13, q.FieldByName("observacao3")->AsString());
            ImprimeTexto(rd_, linha, 17,
                         PreencheEspacosEsquerda(FormatFloat("0.00", q.FieldByName("observacao4")->AsFloat()), 10));
        }
    }

    TF_Nota_Faturada& f_;
    TRDprint& rd_;
    TQuery& titulo_;
    TQuery& produtor_;
    TQuery& acordo_;
};

}  // namespace

std::string FormataCNPJ(std::string& texto) { return FormataDocumento(texto, "00.000.000/0000-00"); }

std::string FormataCPF(std::string& texto) { return FormataDocumento(texto, "000.000.000-00"); }

void ImpressaoDuplicataTormelina(TF_Nota_Faturada** formulario) {
    TF_Nota_Faturada& f = FormularioNotaFaturada(formulario);
    if (!f.RDprint1) throw Exception("Impressão das duplicatas: a tela de notas faturadas não tem a impressora (RDprint1).");
    PerguntaCondicoesEspeciais(f);
    ReabreConsulta(*f.Q_Impressao_Duplicata, kSqlDuplicatas);
    f.Q_Observacao->Close();
    f.Q_Observacao->SQL.SetText(kSqlObservacoes);
    std::unique_ptr<TQuery> produtor = NovaConsulta(kSqlProdutor);
    std::unique_ptr<TQuery> acordo = NovaConsulta(kSqlAcordo);
    TDuplicataTormelina duplicata(f, *produtor, *acordo);
    for (TQuery& q = *f.Q_Impressao_Duplicata; !q.Eof(); q.Next()) duplicata.Imprime();
}

}  // namespace vorna

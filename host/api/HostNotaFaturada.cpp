// The host's invoiced-notes screen with the statements behind its queries, and the host's invoice
// title dataset of the pre-printed boletos. The client's city and state come from its postal
// code; the address is the street with its number.
#include "host/api/HostNotaFaturada.h"

#include "host/api/HostComponentes.h"
#include "platform/base/Variant.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"

namespace vorna {

// Stays null until whoever creates the screen assigns it; the constructor and destructor below do
// not touch it.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

// Takes no parameter: the company comes from the database session through get_empresa, so the same
// text lists other invoices under another company. The left join keeps an invoice whose client row
// is absent, with a null name.
const char* const kSqlNotaFaturada =
    "select nf.sequencial_nota_saida, nf.nota_saida, nf.serie, nf.data_emissao, nf.data_saida,\r\n"
    "       nf.sequencial_romaneio, nf.codigo_cliente, c.razao_social\r\n"
    "  from vorna_mat.nota_saida nf\r\n"
    "  left join vorna_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\r\n"
    " where nf.codigo_empresa = vorna.pkg_vorna.get_empresa\r\n"
    " order by nf.nota_saida";

// The columns of a duplicata; the two statements differ in how the titles meet the invoice.
#define VORNA_COLUNAS_DUPLICATA                                                                         \
    "select nf.data_emissao, nf.nota_saida, t.valor, t.numero_titulo, t.data_vencimento,\r\n"           \
    "       c.razao_social, c.endereco || nvl2(c.numero, ', ' || c.numero, null) endereco,\r\n"          \
    "       cid.nome descricao, cid.uf, c.cep, c.cgc, c.inscricao_estadual, t.sequencial_titulo_receber\r\n" \
    "  from vorna_mat.nota_saida nf\r\n"
// Needs a join that defines the alias t placed before it. The left joins keep a title whose postal
// code or city is not registered, with city and state null. It ends inside the where clause, so
// further "and" conditions and an order can be appended to the finished statement.
#define VORNA_CLIENTE_DUPLICATA                                                  \
    "  join vorna_fin.cliente c on c.codigo_cliente = t.codigo_cliente\r\n"      \
    "  left join vorna_fin.cep cep on cep.cep = c.cep\r\n"                       \
    "  left join vorna_fin.cidade cid on cid.codigo_cidade = cep.codigo_cidade\r\n" \
    " where t.data_baixa is null\r\n"

// The inner joins go through the link table, so an invoice without linked titles gives no row and
// a title linked to two invoices comes once for each.
const char* const kSqlDuplicata =
    VORNA_COLUNAS_DUPLICATA
    "  join vorna_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = nf.sequencial_nota_saida\r\n"
    "  join vorna_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\r\n"
    VORNA_CLIENTE_DUPLICATA;

// Titles made for a whole load list carry the load list instead of an invoice link.
const char* const kSqlDuplicataRomaneio =
    VORNA_COLUNAS_DUPLICATA
    "  join vorna_fin.titulo_receber t on t.sequencial_romaneio = nf.sequencial_romaneio\r\n"
    VORNA_CLIENTE_DUPLICATA;

#undef VORNA_COLUNAS_DUPLICATA
#undef VORNA_CLIENTE_DUPLICATA

// A count without group by returns one row even when nothing matches, so an unknown load list
// reads 0 and not an empty result.
const char* const kSqlRomaneio =
    "select count(*) quantidade\r\n"
    "  from vorna_mat.nota_saida\r\n"
    " where sequencial_romaneio = :SEQUENCIAL_ROMANEIO";

// The minimum value and the extra charge come from especie_cobranca and fall back on the company's
// parameters when null there. The daily rate is divided by 100, so 2 is delivered as 0.02, and
// null as 0. The title key completes the due-date order, so titles due on the same day keep one
// order from run to run.
const char* const kSqlBoletosNotaSaida =
    "select :numero_primeiro_boleto numero_primeiro_boleto, t.sequencial_titulo_receber,\r\n"
    "       t.data_vencimento, t.data_emissao, t.numero_titulo, t.valor,\r\n"
    "       cid.nome cidade, c.cep, c.endereco || nvl2(c.numero, ', ' || c.numero, null) endereco, c.bairro, cid.uf,\r\n"
    "       c.razao_social || ' - ' || c.cgc nome_cgc_cliente, c.razao_social, c.cgc cnpj_cliente,\r\n"
    "       t.mora_diaria, nvl(ec.percentual_mora_diaria, 0) / 100 mora, e.cgc cnpj,\r\n"
    "       t.codigo_cliente || '/' || t.codigo_representante codigo_cliente_representante,\r\n"
    "       t.codigo_cliente, t.codigo_representante, t.desconto valor_desconto, t.data_desconto,\r\n"
    "       nvl(ec.valor_minimo_boleto, p.valor_minimo_boleto) valor_minimo_boleto,\r\n"
    "       nvl(ec.taxa_adicional, p.taxa_adicional) taxa_adicional, ec.observacao observacao_especie\r\n"
    "  from vorna_fin.relacionamento_titulo_receber r\r\n"
    "  join vorna_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\r\n"
    "  join vorna_fin.cliente c on c.codigo_cliente = t.codigo_cliente\r\n"
    "  left join vorna_fin.cep cep on cep.cep = c.cep\r\n"
    "  left join vorna_fin.cidade cid on cid.codigo_cidade = cep.codigo_cidade\r\n"
    "  left join vorna_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\r\n"
    "  left join vorna_ven.parametros p on p.codigo_empresa = t.codigo_empresa\r\n"
    "  left join vorna_fis.empresa e on e.codigo_empresa = t.codigo_empresa\r\n"
    " where r.sequencial_nota_saida = :sequencial_nota_saida\r\n"
    "   and t.data_baixa is null\r\n"
    " order by t.data_vencimento, t.sequencial_titulo_receber";

// Creates the queries closed; the invoice list is opened by SelecionaNota when it is first needed.
TF_Nota_Faturada::TF_Nota_Faturada(TComponent* owner) : TForm(owner) {
    SetName("F_Nota_Faturada");
    SetCaption("Notas Faturadas");
    Q_Nota_Faturada = NovaQuery(this, "Q_Nota_Faturada", kSqlNotaFaturada);
    Q_Impressao_Duplicata = NovaQuery(this, "Q_Impressao_Duplicata", kSqlDuplicata);
    Q_Romaneio = NovaQuery(this, "Q_Romaneio", kSqlRomaneio);
    Q_Duplicata_Romaneio = NovaQuery(this, "Q_Duplicata_Romaneio", kSqlDuplicataRomaneio);
    Q_Observacao = NovaQuery(this, "Q_Observacao", "");
    RDprint1 = new TRDprint(this);
    RDprint1->SetName("RDprint1");
    RDprint1->Titulo = "Duplicata";
    Extenso1 = ComponenteRegistrado(this, "TExtenso", "Extenso1");
    // A copy kept apart from the query, whose own text the prints change, so that each rebuild can
    // start from the same base.
    SqlDuplicata = kSqlDuplicata;
}

// Runs while this class's own members still exist, before the base destructor.
TF_Nota_Faturada::~TF_Nota_Faturada() { DestroyComponents(); }

// An open list is searched as it stands, without being read again. When the invoice is found, the
// list's cursor is left on it, which is how the prints know the chosen invoice.
bool TF_Nota_Faturada::SelecionaNota(double sequencialNotaSaida) {
    if (!Q_Nota_Faturada->Active()) Q_Nota_Faturada->Open();
    return Q_Nota_Faturada->Locate("SEQUENCIAL_NOTA_SAIDA", Variant(sequencialNotaSaida));
}

TQuery* NovaConsultaBoletosNotaSaida(double sequencialNotaSaida, int numeroPrimeiroBoleto) {
    // The null owner means no form will free the query, so the caller has to delete it.
    auto* q = NovaQuery(nullptr, "Q_Boletos_Nota_Saida", kSqlBoletosNotaSaida);
    q->ParamByName("sequencial_nota_saida").SetAsFloat(sequencialNotaSaida);
    q->ParamByName("numero_primeiro_boleto").SetAsInteger(numeroPrimeiroBoleto);
    return q;
}

}  // namespace vorna

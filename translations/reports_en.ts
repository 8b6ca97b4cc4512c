<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>reports</name>
    <message>
        <source>%1 a %2 %3</source>
        <translation>%1 to %2 %3</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Aprovado (%1)</source>
        <translation>Passed (%1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Reprovado&lt;/b&gt;: %1</source>
        <translation>&lt;b&gt;Failed&lt;/b&gt;: %1</translation>
    </message>
    <message>
        <source>Unidade %1: %2</source>
        <translation>Unit %1: %2</translation>
    </message>
    <message>
        <source>Horas de funcionamento</source>
        <translation>Running hours</translation>
    </message>
    <message>
        <source>Energia gerada</source>
        <translation>Energy generated</translation>
    </message>
    <message>
        <source>Funcionamentos</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Faltas de rede</source>
        <translation>Mains failures</translation>
    </message>
    <message>
        <source>Maior falta de rede</source>
        <translation>Longest mains failure</translation>
    </message>
    <message>
        <source>Último teste aprovado</source>
        <translation>Last test passed</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Teste periódico</source>
        <translation>Periodic test</translation>
    </message>
    <message>
        <source>atrasado</source>
        <translation>overdue</translation>
    </message>
    <message>
        <source>%1 h ou %2 dias (%3)</source>
        <translation>%1 h or %2 days (%3)</translation>
    </message>
    <message>
        <source>vencida</source>
        <translation>overdue</translation>
    </message>
    <message>
        <source>vence em breve</source>
        <translation>due soon</translation>
    </message>
    <message>
        <source>Próxima manutenção</source>
        <translation>Next service</translation>
    </message>
    <message>
        <source>em andamento</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>%1 (lacuna %2)</source>
        <translation>%1 (gap %2)</translation>
    </message>
    <message>
        <source>Início</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Duração</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Causa</source>
        <translation>Cause</translation>
    </message>
    <message>
        <source>Término</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Em carga</source>
        <translation>On load</translation>
    </message>
    <message>
        <source>Temp. máx.</source>
        <translation>Max. temp.</translation>
    </message>
    <message>
        <source>Pressão mín.</source>
        <translation>Min. pressure</translation>
    </message>
    <message>
        <source>Tensão</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Frequência</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Alarmes</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Teste</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Nenhum funcionamento no período.</source>
        <translation>No runs in the period.</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>brief</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Retorno à rede</source>
        <translation>Back to mains</translation>
    </message>
    <message>
        <source>Nenhuma falta de rede no período.</source>
        <translation>No mains failures in the period.</translation>
    </message>
    <message>
        <source>Serviços</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Hour meter</translation>
    </message>
    <message>
        <source>Responsável</source>
        <translation>Done by</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Nenhum serviço registrado no período.</source>
        <translation>No services recorded in the period.</translation>
    </message>
    <message>
        <source>Relatório de operação</source>
        <translation>Operations report</translation>
    </message>
    <message>
        <source>Local: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Período: &lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Unidades: &lt;b&gt;%3&lt;/b&gt;</source>
        <translation>Site: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Period: &lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Units: &lt;b&gt;%3&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Gerador U-N</source>
        <translation>Generator U-N</translation>
    </message>
    <message>
        <source>Rede R-N</source>
        <translation>Mains R-N</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Active power</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Relatório de operação — %1</source>
        <translation>Operations report — %1</translation>
    </message>
</context>
</TS>

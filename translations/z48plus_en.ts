<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Faceplate</name>
    <message>
        <source>CONTROLADOR DE GRUPO GERADOR</source>
        <translation>GENERATOR SET CONTROLLER</translation>
    </message>
    <message>
        <source>ESTADO</source>
        <translation>STATUS</translation>
    </message>
    <message>
        <source>MODO</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>CONEXÃO</source>
        <translation>CONNECTION</translation>
    </message>
    <message>
        <source>COMANDO</source>
        <translation>CONTROL</translation>
    </message>
    <message>
        <source>PÁGINAS</source>
        <translation>PAGES</translation>
    </message>
    <message>
        <source>REDE</source>
        <translation>MAINS</translation>
    </message>
    <message>
        <source>GER.</source>
        <translation>GEN.</translation>
    </message>
    <message>
        <source>CARGA</source>
        <translation>LOAD</translation>
    </message>
</context>
<context>
    <name>IntegerText</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Value must be between %1 and %2</source>
        <translation>Value must be between %1 and %2</translation>
    </message>
</context>
<context>
    <name>ToolsMenu</name>
    <message>
        <source>Monitorar todos os geradores</source>
        <translation>Monitor all generators</translation>
    </message>
    <message>
        <source>Gravar histórico</source>
        <translation>Record history</translation>
    </message>
    <message>
        <source>Notificações na área de trabalho</source>
        <translation>Desktop notifications</translation>
    </message>
    <message>
        <source>Linha Modbus...</source>
        <translation>Modbus line...</translation>
    </message>
    <message>
        <source>Procurar controladores...</source>
        <translation>Find controllers...</translation>
    </message>
    <message>
        <source>Histórico...</source>
        <translation>History...</translation>
    </message>
    <message>
        <source>Operação...</source>
        <translation>Operations...</translation>
    </message>
    <message>
        <source>Avisos de manutenção</source>
        <translation>Maintenance notices</translation>
    </message>
    <message>
        <source>Salvar parâmetros...</source>
        <translation>Save parameters...</translation>
    </message>
    <message>
        <source>Comparar com arquivo...</source>
        <translation>Compare with file...</translation>
    </message>
    <message>
        <source>Histórico de parâmetros...</source>
        <translation>Parameter history...</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>&amp;Ferramentas</source>
        <translation>&amp;Tools</translation>
    </message>
</context>
<context>
    <name>z48plus::Panel3</name>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>z48plus::TAboutBox</name>
    <message>
        <source>Nome do Programa:</source>
        <translation>Program name:</translation>
    </message>
    <message>
        <source>Versão:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Página da Qor na internet</source>
        <translation>Qor on the web</translation>
    </message>
    <message>
        <source>Suporte:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Suporte técnico via e-mail</source>
        <translation>Technical support by e-mail</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Nenhum programa está configurado para abrir o endereço &quot;%1&quot;.</source>
        <translation>No program is set up to open the address &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Sobre O Z48Plus CR</source>
        <translation>About Z48Plus CR</translation>
    </message>
    <message>
        <source>Suporte/Informações</source>
        <translation>Support/Information</translation>
    </message>
</context>
<context>
    <name>z48plus::TBusScanDialog</name>
    <message>
        <source>sem paridade</source>
        <translation>no parity</translation>
    </message>
    <message>
        <source>paridade par</source>
        <translation>even parity</translation>
    </message>
    <message>
        <source>paridade ímpar</source>
        <translation>odd parity</translation>
    </message>
    <message>
        <source>Pronto.</source>
        <translation>Ready.</translation>
    </message>
    <message>
        <source>Procurar controladores</source>
        <translation>Find controllers</translation>
    </message>
    <message>
        <source>Configuração da linha:</source>
        <translation>Line settings:</translation>
    </message>
    <message>
        <source>Procurar (velocidade e paridade)</source>
        <translation>Search (rate and parity)</translation>
    </message>
    <message>
        <source>A da porta</source>
        <translation>The port&apos;s own</translation>
    </message>
    <message>
        <source>Endereços de</source>
        <translation>Addresses from</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Dispositivo</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Resposta</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>&amp;Procurar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Interromper</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Adicionar à lista de geradores</source>
        <translation>&amp;Add to the generator list</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Em linha: a procura passa entre as consultas do painel, na configuração da porta.</source>
        <translation>On line: the search runs between the panel&apos;s polls, at the port&apos;s settings.</translation>
    </message>
    <message>
        <source>Fora de linha: a porta %1 é aberta só para a procura.</source>
        <translation>Off line: port %1 is opened just for the search.</translation>
    </message>
    <message>
        <source>o serviço da linha não está disponível</source>
        <translation>the line service is not available</translation>
    </message>
    <message>
        <source>Procurando...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>Não foi possível procurar: %1</source>
        <translation>Could not search: %1</translation>
    </message>
    <message>
        <source>Procurando a configuração: %1</source>
        <translation>Looking for the settings: %1</translation>
    </message>
    <message>
        <source>Endereços a %1</source>
        <translation>Addresses at %1</translation>
    </message>
    <message>
        <source>Lendo o controlador</source>
        <translation>Reading the controller</translation>
    </message>
    <message>
        <source>%1, endereço %2</source>
        <translation>%1, address %2</translation>
    </message>
    <message>
        <source>Nenhum controlador respondeu.</source>
        <translation>No controller answered.</translation>
    </message>
    <message numerus="yes">
        <source>%n encontrado(s)</source>
        <translation>
            <numerusform>%n found</numerusform>
            <numerusform>%n found</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>%1; %2 consultas em %3 s.</source>
        <translation>%1; %2 queries in %3 s.</translation>
    </message>
    <message>
        <source>%1 (interrompida)</source>
        <translation>%1 (stopped)</translation>
    </message>
    <message>
        <source>%1 (exceção %2)</source>
        <translation>%1 (exception %2)</translation>
    </message>
    <message>
        <source>Os controladores responderam a %1 bit/s, %2. Guardar esta configuração para a porta %3?</source>
        <translation>The controllers answered at %1 bit/s, %2. Keep these settings for port %3?</translation>
    </message>
    <message>
        <source>(Responderam com dois bits de parada; a configuração guardada não tem bits de parada e fica com um.)</source>
        <translation>(They answered with two stop bits; the stored settings have no stop bits and keep one.)</translation>
    </message>
    <message>
        <source>Configuração da porta</source>
        <translation>Port settings</translation>
    </message>
    <message>
        <source>Adicionar à lista de geradores</source>
        <translation>Add to the generator list</translation>
    </message>
    <message numerus="yes">
        <source>%n gerador(es) adicionado(s) à lista.</source>
        <translation>
            <numerusform>%n generator added to the list.</numerusform>
            <numerusform>%n generators added to the list.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>z48plus::TCadGer</name>
    <message>
        <source>Cadastro de Geradores</source>
        <translation>Generator List</translation>
    </message>
    <message>
        <source>Cadastro de Grupos Geradores</source>
        <translation>Generator Set List</translation>
    </message>
    <message>
        <source>Rede RS-485</source>
        <translation>RS-485 Network</translation>
    </message>
    <message>
        <source>Nome do gerador (até 20 caracteres)</source>
        <translation>Generator name (up to 20 characters)</translation>
    </message>
    <message>
        <source>Endereço(Modbus)</source>
        <translation>Address (Modbus)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>z48plus::TForm1</name>
    <message>
        <source>As configurações não puderam ser gravadas em %1; as mudanças desta sessão se perdem.</source>
        <translation>The settings could not be written to %1; the changes of this session are lost.</translation>
    </message>
    <message>
        <source>Faltam textos do idioma escolhido nesta instalação; eles aparecem em português.</source>
        <translation>Some texts of the chosen language are missing from this installation; they are shown in Portuguese.</translation>
    </message>
    <message>
        <source>Histórico: nenhum arquivo</source>
        <translation>History: no file</translation>
    </message>
    <message>
        <source>desligado em Ferramentas</source>
        <translation>turned off in Tools</translation>
    </message>
    <message>
        <source>pausado: %1</source>
        <translation>paused: %1</translation>
    </message>
    <message>
        <source>gravando</source>
        <translation>recording</translation>
    </message>
    <message>
        <source>Histórico: %1 (%2), %3</source>
        <translation>History: %1 (%2), %3</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar programa</source>
        <translation>Close the program</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Voltímetro (Fundo de escala)</source>
        <translation>Voltmeter (Full scale)</translation>
    </message>
    <message>
        <source>Amperímetros (Fundo de escala)</source>
        <translation>Ammeters (Full scale)</translation>
    </message>
    <message>
        <source>Kilowatímetro (Fundo de escala)</source>
        <translation>Kilowatt meter (Full scale)</translation>
    </message>
    <message>
        <source>&amp;Parametrização do Z48Plus</source>
        <translation>Z48Plus &amp;parameter setup</translation>
    </message>
    <message>
        <source>&amp;Comunicação</source>
        <translation>&amp;Communication</translation>
    </message>
    <message>
        <source>Configurar Porta Serial</source>
        <translation>Set Up Serial Port</translation>
    </message>
    <message>
        <source>&amp;Geradores</source>
        <translation>&amp;Generators</translation>
    </message>
    <message>
        <source>Geradores a serem monitorados</source>
        <translation>Generators to monitor</translation>
    </message>
    <message>
        <source>Cadastrar Geradores</source>
        <translation>Register Generators</translation>
    </message>
    <message>
        <source>A&amp;juda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Tópicos de ajuda</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>Sobre o Z48Plus Zavorora Rirado</source>
        <translation>About Z48Plus Zavorora Rirado</translation>
    </message>
    <message>
        <source>%1: manutenção vencida</source>
        <translation>%1: maintenance overdue</translation>
    </message>
    <message>
        <source>%1: manutenção em %2 h</source>
        <translation>%1: maintenance in %2 h</translation>
    </message>
    <message>
        <source>%1: teste periódico atrasado</source>
        <translation>%1: periodic test overdue</translation>
    </message>
    <message>
        <source>O registro de operação precisa do histórico (Ferramentas &gt; Gravar histórico).</source>
        <translation>The operations log needs the history (Tools &gt; Record history).</translation>
    </message>
</context>
<context>
    <name>z48plus::TFrameTableModel</name>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Direção</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Função</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Veredito</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Decodificação</source>
        <translation>Decoding</translation>
    </message>
</context>
<context>
    <name>z48plus::THistoryPlot</name>
    <message>
        <source>FP</source>
        <translation>PF</translation>
    </message>
</context>
<context>
    <name>z48plus::THistoryWindow</name>
    <message>
        <source>Última hora</source>
        <translation>Last hour</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>7 dias</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>30 dias</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Gerador:</source>
        <translation>Generator:</translation>
    </message>
    <message>
        <source>De:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Até:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Mostrar</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Ao vivo</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Exportar CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Salvar imagem...</source>
        <translation>Save image...</translation>
    </message>
    <message>
        <source>Eventos:</source>
        <translation>Events:</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Evento</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Texto do alarme</source>
        <translation>Alarm text</translation>
    </message>
    <message>
        <source>Não foi possível ler o histórico: %1</source>
        <translation>Could not read the history: %1</translation>
    </message>
    <message>
        <source>Arquivos CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>CSV para planilha (ponto e vírgula, vírgula decimal) (*.csv)</source>
        <translation>CSV for spreadsheets (semicolon, decimal comma) (*.csv)</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Exportando...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>%1 linhas exportadas.</source>
        <translation>%1 rows exported.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not write the file %1.</translation>
    </message>
    <message>
        <source>%1 — %2 a %3</source>
        <translation>%1 — %2 to %3</translation>
    </message>
    <message>
        <source>Imagens PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Salvar imagem</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Nenhum dado gravado para este gerador. Ative Ferramentas &gt; Gravar histórico.</source>
        <translation>No data recorded for this generator. Turn on Tools &gt; Record history.</translation>
    </message>
</context>
<context>
    <name>z48plus::TLineWindow</name>
    <message>
        <source>Gerador</source>
        <translation>Generator</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Última resposta</source>
        <translation>Last reply</translation>
    </message>
    <message>
        <source>Válidas</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>Falhas</source>
        <translation>Failures</translation>
    </message>
    <message>
        <source>Falhas por tipo</source>
        <translation>Failures by type</translation>
    </message>
    <message>
        <source>Mediana</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>P95</source>
        <translation>P95</translation>
    </message>
    <message>
        <source>Texto (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Salvar quadros</source>
        <translation>Save frames</translation>
    </message>
    <message>
        <source>Saúde de cada gerador</source>
        <translation>Health of each generator</translation>
    </message>
    <message>
        <source>Zerar contadores</source>
        <translation>Reset counters</translation>
    </message>
    <message>
        <source>Intervalo dos outros geradores:</source>
        <translation>Interval of the other generators:</translation>
    </message>
    <message>
        <source>Quadros na linha</source>
        <translation>Frames on the line</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Unidade:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Veredito:</source>
        <translation>Verdict:</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Salvar...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Linha Modbus</source>
        <translation>Modbus line</translation>
    </message>
</context>
<context>
    <name>z48plus::TModbusConnectionEditForm</name>
    <message>
        <source>&amp;Porta Serial:</source>
        <translation>Serial &amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Baud Rate [bps]:</source>
        <translation>&amp;Baud Rate [bps]:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>&amp;Data Bits:</source>
        <translation>&amp;Data Bits:</translation>
    </message>
    <message>
        <source>7 bits</source>
        <translation>7 bits</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>P&amp;aridade:</source>
        <translation>P&amp;arity:</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>&amp;Stop Bits:</source>
        <translation>&amp;Stop Bits:</translation>
    </message>
    <message>
        <source>1 bit</source>
        <translation>1 bit</translation>
    </message>
    <message>
        <source>2 bits</source>
        <translation>2 bits</translation>
    </message>
    <message>
        <source>Zavorora de &amp;Fluxo</source>
        <translation>&amp;Flow Control</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>RTS invertido</source>
        <translation>Inverted RTS</translation>
    </message>
    <message>
        <source>Modo de &amp;Transmissão:</source>
        <translation>&amp;Transmission Mode:</translation>
    </message>
    <message>
        <source>&amp;Habilitar Linhas:</source>
        <translation>&amp;Enable Lines:</translation>
    </message>
    <message>
        <source>&amp;RTU Defaults</source>
        <translation>&amp;RTU Defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>milisegundos</source>
        <translation>milliseconds</translation>
    </message>
    <message>
        <source>Tempo caractere</source>
        <translation>character times</translation>
    </message>
    <message>
        <source>&amp;Intervalo de Silencio  [%1]:</source>
        <translation>Silent &amp;Interval  [%1]:</translation>
    </message>
    <message>
        <source>Communicação Serial </source>
        <translation>Serial Communication </translation>
    </message>
</context>
<context>
    <name>z48plus::TMonitoringPanel</name>
    <message>
        <source>Teste</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Desligado</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>On line</source>
        <translation>On line</translation>
    </message>
    <message>
        <source>Tensão</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Gerador</source>
        <translation>Generator</translation>
    </message>
    <message>
        <source>Potência </source>
        <translation>Power </translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Reativa</source>
        <translation>Reactive</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>da Água</source>
        <translation>of Water</translation>
    </message>
    <message>
        <source>Corrente</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Fase - 1</source>
        <translation>Phase - 1</translation>
    </message>
    <message>
        <source>Fase - 2</source>
        <translation>Phase - 2</translation>
    </message>
    <message>
        <source>Fase - 3</source>
        <translation>Phase - 3</translation>
    </message>
    <message>
        <source>Pressão</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>do Óleo</source>
        <translation>of Oil</translation>
    </message>
    <message>
        <source>Tensão entre as fases 1 e 2 do gerador</source>
        <translation>Voltage between phases 1 and 2 of the generator</translation>
    </message>
</context>
<context>
    <name>z48plus::TOperationsWindow</name>
    <message>
        <source>Gerador</source>
        <translation>Generator</translation>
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
        <source>kWh</source>
        <translation>kWh</translation>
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
        <translation>Min. press.</translation>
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
        <source>Transferência</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Retorno à rede</source>
        <translation>Back to mains</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Motivos</source>
        <translation>Reasons</translation>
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
        <translation>Performed by</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>%1 a %2 %3</source>
        <translation>%1 to %2 %3</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Gerador:</source>
        <translation>Generator:</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Mês:</source>
        <translation>Month:</translation>
    </message>
    <message>
        <source>Relatório...</source>
        <translation>Report...</translation>
    </message>
    <message>
        <source>Potência nominal do gerador (kW):</source>
        <translation>Generator rated power (kW):</translation>
    </message>
    <message>
        <source>não informada</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Registrar serviço...</source>
        <translation>Log service...</translation>
    </message>
    <message>
        <source>Contar como teste periódico</source>
        <translation>Count as periodic test</translation>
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
        <source>Testes</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Não foi possível ler o registro de operação: %1</source>
        <translation>Could not read the operations log: %1</translation>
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
        <source>Aprovado</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>brief</translation>
    </message>
    <message>
        <source>próxima manutenção em %1 h ou %2 dias (%3)</source>
        <translation>next maintenance in %1 h or %2 days (%3)</translation>
    </message>
    <message>
        <source>próxima manutenção em %1 h</source>
        <translation>next maintenance in %1 h</translation>
    </message>
    <message>
        <source> — &lt;font color=&apos;#b00000&apos;&gt;vencida&lt;/font&gt;</source>
        <translation> — &lt;font color=&apos;#b00000&apos;&gt;overdue&lt;/font&gt;</translation>
    </message>
    <message>
        <source> — &lt;font color=&apos;#b06000&apos;&gt;vence em breve&lt;/font&gt;</source>
        <translation> — &lt;font color=&apos;#b06000&apos;&gt;due soon&lt;/font&gt;</translation>
    </message>
    <message>
        <source>manutenção ainda não lida do controlador</source>
        <translation>maintenance not yet read from the controller</translation>
    </message>
    <message>
        <source>; último teste aprovado: %1</source>
        <translation>; last passed test: %1</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source> — &lt;font color=&apos;#b00000&apos;&gt;teste atrasado&lt;/font&gt;</source>
        <translation> — &lt;font color=&apos;#b00000&apos;&gt;test overdue&lt;/font&gt;</translation>
    </message>
    <message>
        <source>No mês: %1 h de funcionamento, %2 kWh, %3 funcionamentos, %4 faltas de rede, a maior de %5</source>
        <translation>This month: %1 h running, %2 kWh, %3 runs, %4 mains failures, the longest %5</translation>
    </message>
    <message>
        <source>Não foi possível gravar: %1</source>
        <translation>Could not save: %1</translation>
    </message>
    <message>
        <source>Registrar serviço</source>
        <translation>Log service</translation>
    </message>
    <message>
        <source>Responsável:</source>
        <translation>Performed by:</translation>
    </message>
    <message>
        <source>Serviço realizado:</source>
        <translation>Service performed:</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>O serviço não foi registrado: %1</source>
        <translation>The service was not logged: %1</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>O relatório não foi gravado: %1</source>
        <translation>The report was not saved: %1</translation>
    </message>
</context>
<context>
    <name>z48plus::TParamCompareDialog</name>
    <message>
        <source>Comparação de parâmetros</source>
        <translation>Parameter comparison</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Parâmetro</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Gravar selecionados</source>
        <translation>Write selected</translation>
    </message>
</context>
<context>
    <name>z48plus::TParamHistoryDialog</name>
    <message>
        <source>Endereço %1</source>
        <translation>Address %1</translation>
    </message>
    <message>
        <source>%1 (endereço %2)</source>
        <translation>%1 (address %2)</translation>
    </message>
    <message>
        <source>primeira leitura</source>
        <translation>first reading</translation>
    </message>
    <message>
        <source>igual à leitura anterior</source>
        <translation>same as the previous reading</translation>
    </message>
    <message>
        <source>1 parâmetro diferente da leitura anterior</source>
        <translation>1 parameter differs from the previous reading</translation>
    </message>
    <message>
        <source>%1 parâmetros diferentes da leitura anterior</source>
        <translation>%1 parameters differ from the previous reading</translation>
    </message>
    <message>
        <source>Histórico de parâmetros</source>
        <translation>Parameter history</translation>
    </message>
    <message>
        <source>Nenhum bloco de parâmetros foi lido ainda.</source>
        <translation>No parameter block has been read yet.</translation>
    </message>
    <message>
        <source>Lido em</source>
        <translation>Read at</translation>
    </message>
    <message>
        <source>Gerador</source>
        <translation>Generator</translation>
    </message>
    <message>
        <source>Mudanças</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Escolha dois blocos para comparar, ou um para salvar ou restaurar.</source>
        <translation>Choose two blocks to compare, or one to save or restore.</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Salvar...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Restaurar...</source>
        <translation>Restore...</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1, %2 — comparado com %3, %4</source>
        <translation>%1, %2 — compared with %3, %4</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetros igual.</source>
        <translation>%1 of %2 parameters is equal.</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetros iguais.</source>
        <translation>%1 of %2 parameters are equal.</translation>
    </message>
</context>
<context>
    <name>z48plus::TParamSetTools</name>
    <message>
        <source>Parâmetros do Z48Plus (*.json);;Todos os arquivos (*)</source>
        <translation>Z48Plus parameters (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Salvar parâmetros</source>
        <translation>Save parameters</translation>
    </message>
    <message>
        <source>Comparar com arquivo</source>
        <translation>Compare with file</translation>
    </message>
    <message>
        <source>Gerador %1</source>
        <translation>Generator %1</translation>
    </message>
    <message>
        <source>Arquivo: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>%1 (endereço %2)</source>
        <translation>%1 (address %2)</translation>
    </message>
    <message>
        <source>Controlador</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>%1 — comparado com %2</source>
        <translation>%1 — compared with %2</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>O histórico não pôde ser lido: %1</source>
        <translation>The history could not be read: %1</translation>
    </message>
    <message>
        <source>Histórico: %1, %2</source>
        <translation>History: %1, %2</translation>
    </message>
    <message>
        <source>endereço %1</source>
        <translation>address %1</translation>
    </message>
    <message>
        <source>O painel está fora de linha: ligue a chave de conexão para ler os parâmetros do controlador.</source>
        <translation>The panel is offline: turn on the connection switch to read the controller&apos;s parameters.</translation>
    </message>
    <message>
        <source>A linha está perdida: o painel tenta reabrir a porta. Os parâmetros poderão ser lidos quando ela voltar.</source>
        <translation>The line is lost: the panel is trying to reopen the port. The parameters can be read when it is back.</translation>
    </message>
    <message>
        <source>Nenhum parâmetro marcado para gravar.</source>
        <translation>No parameter ticked to write.</translation>
    </message>
    <message>
        <source>O histórico não diz de que controlador este bloco foi lido. Continuar?</source>
        <translation>The history does not say which controller this block was read from. Continue?</translation>
    </message>
    <message>
        <source>O histórico não diz de que controlador este bloco foi lido; por isso ele não pode ser salvo em arquivo.</source>
        <translation>The history does not say which controller this block was read from, so it cannot be saved to a file.</translation>
    </message>
    <message>
        <source>Não há histórico: a gravação está desligada.</source>
        <translation>There is no history: recording is off.</translation>
    </message>
</context>
</TS>

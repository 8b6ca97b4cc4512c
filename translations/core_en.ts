<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>common</name>
    <message>
        <source>permissão negada; inclua seu usuário no grupo dialout (sudo usermod -aG dialout $USER) e entre de novo na sessão</source>
        <translation>permission denied; add your user to the dialout group (sudo usermod -aG dialout $USER) and log in again</translation>
    </message>
    <message>
        <source>porta inexistente; confira o nome e se o adaptador está conectado</source>
        <translation>no such port; check the name and that the adapter is plugged in</translation>
    </message>
    <message>
        <source>não é uma porta serial</source>
        <translation>not a serial port</translation>
    </message>
    <message>
        <source>não há hardware por trás deste nome de porta</source>
        <translation>no hardware behind this port name</translation>
    </message>
    <message>
        <source>erro no dispositivo; desconecte o adaptador e conecte-o de novo</source>
        <translation>device error; unplug the adapter and plug it in again</translation>
    </message>
    <message>
        <source>uma pasta, não uma porta serial</source>
        <translation>a folder, not a serial port</translation>
    </message>
    <message>
        <source>porta em uso por outro programa; feche esse programa e tente de novo</source>
        <translation>port in use by another program; close that program and try again</translation>
    </message>
    <message>
        <source>porta em uso por %1 (pid %2); feche esse programa e tente de novo</source>
        <translation>port in use by %1 (pid %2); close that program and try again</translation>
    </message>
    <message>
        <source>outro programa</source>
        <translation>another program</translation>
    </message>
    <message>
        <source>erro %1 (%2)</source>
        <translation>error %1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>(porta sem nome)</source>
        <translation>(no port name)</translation>
    </message>
    <message>
        <source>operação não permitida</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>arquivo ou dispositivo inexistente</source>
        <translation>no such file or device</translation>
    </message>
    <message>
        <source>chamada interrompida</source>
        <translation>interrupted call</translation>
    </message>
    <message>
        <source>erro de entrada/saída no dispositivo</source>
        <translation>input/output error on the device</translation>
    </message>
    <message>
        <source>o dispositivo não existe mais</source>
        <translation>the device no longer exists</translation>
    </message>
    <message>
        <source>descritor de arquivo inválido</source>
        <translation>invalid file descriptor</translation>
    </message>
    <message>
        <source>recurso temporariamente indisponível</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>memória insuficiente</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>permissão negada</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>dispositivo ocupado por outro programa</source>
        <translation>device busy with another program</translation>
    </message>
    <message>
        <source>dispositivo ausente</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>argumento inválido</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>arquivos abertos demais no sistema</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>arquivos abertos demais neste programa</source>
        <translation>too many open files in this program</translation>
    </message>
    <message>
        <source>arquivo grande demais</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>sem espaço no dispositivo</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>a outra ponta fechou a linha</source>
        <translation>the other end closed the line</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>conexão reiniciada pela outra ponta</source>
        <translation>connection reset by the other end</translation>
    </message>
    <message>
        <source>nome de arquivo longo demais</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>erro do sistema número %1</source>
        <translation>system error number %1</translation>
    </message>
</context>
<context>
    <name>cycle</name>
    <message>
        <source>Configurações Modbus</source>
        <translation>Modbus Settings</translation>
    </message>
    <message>
        <source>Conexão Modbus</source>
        <translation>Modbus Connection</translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation>The selected port cannot be opened.</translation>
    </message>
</context>
<context>
    <name>fleet</name>
    <message>
        <source>Horas até a manutenção</source>
        <translation>Hours to service</translation>
    </message>
    <message>
        <source>Dias até a manutenção</source>
        <translation>Days to service</translation>
    </message>
    <message>
        <source>Resultado do último teste</source>
        <translation>Last test result</translation>
    </message>
    <message>
        <source>Último teste</source>
        <translation>Last test</translation>
    </message>
    <message>
        <source>Funcionamento de %1 (%2, %3), %4 kWh</source>
        <translation>Run of %1 (%2, %3), %4 kWh</translation>
    </message>
    <message>
        <source>Teste reprovado: %1</source>
        <translation>Test failed: %1</translation>
    </message>
    <message>
        <source>Teste aprovado: %1</source>
        <translation>Test passed: %1</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), gerador em carga após %2</source>
        <translation>Brief mains failure of %1, generator on load after %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1, gerador em carga após %2</source>
        <translation>Mains failure of %1, generator on load after %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), sem transferência</source>
        <translation>Brief mains failure of %1, no transfer</translation>
    </message>
    <message>
        <source>Falta de rede de %1, sem transferência</source>
        <translation>Mains failure of %1, no transfer</translation>
    </message>
    <message>
        <source>Manutenção em %1 h ou %2 dias</source>
        <translation>Service due in %1 h or %2 days</translation>
    </message>
    <message>
        <source>Manutenção em %1 h</source>
        <translation>Service due in %1 h</translation>
    </message>
    <message>
        <source>Tensão do gerador U-N</source>
        <translation>Generator voltage U-N</translation>
    </message>
    <message>
        <source>Tensão do gerador V-N</source>
        <translation>Generator voltage V-N</translation>
    </message>
    <message>
        <source>Tensão do gerador W-N</source>
        <translation>Generator voltage W-N</translation>
    </message>
    <message>
        <source>Tensão do gerador U-V</source>
        <translation>Generator voltage U-V</translation>
    </message>
    <message>
        <source>Tensão do gerador V-W</source>
        <translation>Generator voltage V-W</translation>
    </message>
    <message>
        <source>Tensão do gerador W-U</source>
        <translation>Generator voltage W-U</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Generator frequency</translation>
    </message>
    <message>
        <source>Tensão da rede R-N</source>
        <translation>Mains voltage R-N</translation>
    </message>
    <message>
        <source>Tensão da rede S-N</source>
        <translation>Mains voltage S-N</translation>
    </message>
    <message>
        <source>Tensão da rede T-N</source>
        <translation>Mains voltage T-N</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Mains frequency</translation>
    </message>
    <message>
        <source>Corrente L1</source>
        <translation>Current L1</translation>
    </message>
    <message>
        <source>Corrente L2</source>
        <translation>Current L2</translation>
    </message>
    <message>
        <source>Corrente L3</source>
        <translation>Current L3</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Active power</translation>
    </message>
    <message>
        <source>Potência reativa</source>
        <translation>Reactive power</translation>
    </message>
    <message>
        <source>Potência aparente</source>
        <translation>Apparent power</translation>
    </message>
    <message>
        <source>Fator de potência</source>
        <translation>Power factor</translation>
    </message>
    <message>
        <source>Tensão da bateria</source>
        <translation>Battery voltage</translation>
    </message>
    <message>
        <source>Pressão do óleo</source>
        <translation>Oil pressure</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <source>Rotação do motor</source>
        <translation>Engine speed</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Hour meter</translation>
    </message>
    <message>
        <source>Partidas do motor</source>
        <translation>Engine starts</translation>
    </message>
    <message>
        <source>Código do alarme</source>
        <translation>Alarm code</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Rede normal</source>
        <translation>Mains normal</translation>
    </message>
    <message>
        <source>Gerador normal</source>
        <translation>Generator normal</translation>
    </message>
    <message>
        <source>Rede em carga</source>
        <translation>Mains on load</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generator on load</translation>
    </message>
    <message>
        <source>Modo desligado</source>
        <translation>Off mode</translation>
    </message>
    <message>
        <source>Modo manual</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>Modo automático</source>
        <translation>Automatic mode</translation>
    </message>
    <message>
        <source>Modo teste</source>
        <translation>Test mode</translation>
    </message>
</context>
<context>
    <name>history</name>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Alarme normalizado</source>
        <translation>Alarm cleared</translation>
    </message>
    <message>
        <source>Falha da rede</source>
        <translation>Mains failure</translation>
    </message>
    <message>
        <source>Retorno da rede</source>
        <translation>Mains restored</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generator on load</translation>
    </message>
    <message>
        <source>Gerador fora de carga</source>
        <translation>Generator off load</translation>
    </message>
    <message>
        <source>Motor em funcionamento</source>
        <translation>Engine running</translation>
    </message>
    <message>
        <source>Motor parado</source>
        <translation>Engine stopped</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Sem resposta do controlador</source>
        <translation>No reply from the controller</translation>
    </message>
    <message>
        <source>Controlador respondendo</source>
        <translation>Controller answering</translation>
    </message>
    <message>
        <source>Alarmes</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Mains</translation>
    </message>
    <message>
        <source>Gerador</source>
        <translation>Generator</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>Modo de operação</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>Comunicação</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>Desligado</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Teste</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Modo: %1 → %2</source>
        <translation>Mode: %1 → %2</translation>
    </message>
    <message>
        <source>Alarme %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>Alarme normalizado %1</source>
        <translation>Alarm cleared %1</translation>
    </message>
    <message>
        <source>Tensão U-N</source>
        <translation>Voltage U-N</translation>
    </message>
    <message>
        <source>Tensão V-N</source>
        <translation>Voltage V-N</translation>
    </message>
    <message>
        <source>Tensão W-N</source>
        <translation>Voltage W-N</translation>
    </message>
    <message>
        <source>Tensão U-V</source>
        <translation>Voltage U-V</translation>
    </message>
    <message>
        <source>Tensão V-W</source>
        <translation>Voltage V-W</translation>
    </message>
    <message>
        <source>Tensão W-U</source>
        <translation>Voltage W-U</translation>
    </message>
    <message>
        <source>Corrente L1</source>
        <translation>Current L1</translation>
    </message>
    <message>
        <source>Corrente L2</source>
        <translation>Current L2</translation>
    </message>
    <message>
        <source>Corrente L3</source>
        <translation>Current L3</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Active power</translation>
    </message>
    <message>
        <source>Potência reativa</source>
        <translation>Reactive power</translation>
    </message>
    <message>
        <source>Fator de potência</source>
        <translation>Power factor</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Generator frequency</translation>
    </message>
    <message>
        <source>Tensão da rede R-N</source>
        <translation>Mains voltage R-N</translation>
    </message>
    <message>
        <source>Tensão da rede S-N</source>
        <translation>Mains voltage S-N</translation>
    </message>
    <message>
        <source>Tensão da rede T-N</source>
        <translation>Mains voltage T-N</translation>
    </message>
    <message>
        <source>Tensão da rede R-S</source>
        <translation>Mains voltage R-S</translation>
    </message>
    <message>
        <source>Tensão da rede S-T</source>
        <translation>Mains voltage S-T</translation>
    </message>
    <message>
        <source>Tensão da rede T-R</source>
        <translation>Mains voltage T-R</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Mains frequency</translation>
    </message>
    <message>
        <source>Tensão da bateria</source>
        <translation>Battery voltage</translation>
    </message>
    <message>
        <source>Pressão do óleo</source>
        <translation>Oil pressure</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <source>Rotação</source>
        <translation>Engine speed</translation>
    </message>
</context>
<context>
    <name>keypad</name>
    <message>
        <source>Em caso de falhas, o primeiro click desativa o alame sonoro e o segundo click cancela o aviso e rearma o comando</source>
        <translation>On a fault, the first click silences the audible alarm and the second click clears the warning and resets the control</translation>
    </message>
    <message>
        <source>Altera modo de funcionamento do Grupo Gerador</source>
        <translation>Changes the operating mode of the generator set</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Partida Manual do Gerador</source>
        <translation>Manual generator start</translation>
    </message>
    <message>
        <source>Partida</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Parada Manual do Gerador</source>
        <translation>Manual generator stop</translation>
    </message>
    <message>
        <source>Grupo I/0</source>
        <translation>Gen I/0</translation>
    </message>
    <message>
        <source>Liga a chave de carga da rede</source>
        <translation>Closes the mains load switch</translation>
    </message>
    <message>
        <source>Rede I/0</source>
        <translation>Mains I/0</translation>
    </message>
    <message>
        <source>Desliga a chave que estiver em carga</source>
        <translation>Opens whichever switch is on load</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>Liga a chave de carga do gerador</source>
        <translation>Closes the generator load switch</translation>
    </message>
    <message>
        <source>Rearme</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>line</name>
    <message>
        <source>endereço provavelmente duplicado</source>
        <translation>address probably duplicated</translation>
    </message>
    <message>
        <source>outro dispositivo Modbus</source>
        <translation>another Modbus device</translation>
    </message>
    <message>
        <source>respostas ilegíveis</source>
        <translation>unreadable replies</translation>
    </message>
</context>
<context>
    <name>linewatch</name>
    <message>
        <source>Gerador no endereço %1</source>
        <translation>Generator at address %1</translation>
    </message>
    <message>
        <source>%1: alarme</source>
        <translation>%1: alarm</translation>
    </message>
    <message>
        <source>Alarme %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>%1: sem resposta</source>
        <translation>%1: no reply</translation>
    </message>
    <message>
        <source>O controlador no endereço %1 não responde.</source>
        <translation>The controller at address %1 does not answer.</translation>
    </message>
    <message>
        <source>%1: falha da rede</source>
        <translation>%1: mains failure</translation>
    </message>
    <message>
        <source>A rede está fora há mais de 10 s.</source>
        <translation>The mains has been out for more than 10 s.</translation>
    </message>
    <message>
        <source>função ilegal</source>
        <translation>illegal function</translation>
    </message>
    <message>
        <source>endereço ilegal</source>
        <translation>illegal address</translation>
    </message>
    <message>
        <source>valor ilegal</source>
        <translation>illegal value</translation>
    </message>
    <message>
        <source>falha no controlador</source>
        <translation>controller failure</translation>
    </message>
    <message>
        <source>controlador ocupado</source>
        <translation>controller busy</translation>
    </message>
    <message>
        <source>código desconhecido</source>
        <translation>unknown code</translation>
    </message>
    <message>
        <source>pedido</source>
        <translation>request</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>CRC inválido</source>
        <translation>bad CRC</translation>
    </message>
    <message>
        <source>sem resposta</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>exceção</source>
        <translation>exception</translation>
    </message>
    <message>
        <source>para outra unidade</source>
        <translation>for another unit</translation>
    </message>
    <message>
        <source>inválido</source>
        <translation>invalid</translation>
    </message>
    <message>
        <source>exceção %1</source>
        <translation>exception %1</translation>
    </message>
    <message>
        <source>LRC inválido</source>
        <translation>bad LRC</translation>
    </message>
    <message>
        <source>Enviado</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Recebido</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>nada voltou no tempo de espera</source>
        <translation>nothing came back within the time-out</translation>
    </message>
    <message>
        <source>%1 bytes com soma de verificação errada</source>
        <translation>%1 bytes with a wrong checksum</translation>
    </message>
    <message>
        <source>resposta da unidade %1, pedida a %2</source>
        <translation>reply from unit %1, asked of %2</translation>
    </message>
    <message>
        <source>exceção %1: %2</source>
        <translation>exception %1: %2</translation>
    </message>
    <message>
        <source>%1 bytes que não formam resposta</source>
        <translation>%1 bytes that make no reply</translation>
    </message>
    <message>
        <source>ler %1 registro desde %2</source>
        <translation>read %1 register from %2</translation>
    </message>
    <message>
        <source>ler %1 registros desde %2</source>
        <translation>read %1 registers from %2</translation>
    </message>
    <message>
        <source>escrever %1 em %2</source>
        <translation>write %1 to %2</translation>
    </message>
    <message>
        <source>escrever %1 registro desde %2</source>
        <translation>write %1 register from %2</translation>
    </message>
    <message>
        <source>escrever %1 registros desde %2</source>
        <translation>write %1 registers from %2</translation>
    </message>
    <message>
        <source>função %1</source>
        <translation>function %1</translation>
    </message>
    <message>
        <source>%1 registro lido</source>
        <translation>%1 register read</translation>
    </message>
    <message>
        <source>%1 registros lidos</source>
        <translation>%1 registers read</translation>
    </message>
    <message>
        <source>%1 escrito em %2</source>
        <translation>%1 written to %2</translation>
    </message>
    <message>
        <source>%1 registro escrito desde %2</source>
        <translation>%1 register written from %2</translation>
    </message>
    <message>
        <source>%1 registros escritos desde %2</source>
        <translation>%1 registers written from %2</translation>
    </message>
    <message>
        <source>respondendo</source>
        <translation>answering</translation>
    </message>
    <message>
        <source>falhando</source>
        <translation>failing</translation>
    </message>
    <message>
        <source>perdido</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>sem dados</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>sem resposta %1, inválidas %2, exceções %3</source>
        <translation>no reply %1, invalid %2, exceptions %3</translation>
    </message>
    <message>
        <source>sem resposta %1, inválidas %2, exceções %3 (%4)</source>
        <translation>no reply %1, invalid %2, exceptions %3 (%4)</translation>
    </message>
    <message>
        <source>fora de linha</source>
        <translation>off-line</translation>
    </message>
</context>
<context>
    <name>loader</name>
    <message>
        <source>O arquivo tem %1 bytes; o equipamento aceita no máximo %2.</source>
        <translation>The file has %1 bytes; the controller takes at most %2.</translation>
    </message>
    <message>
        <source>O arquivo tem %1 bytes; uma imagem tem no mínimo %2 bytes e termina com o nome do processador.</source>
        <translation>The file has %1 bytes; an image has at least %2 bytes and ends with the processor name.</translation>
    </message>
    <message>
        <source>Desconhecido</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Transferência interrompida em %1 %.</source>
        <translation>Transfer interrupted at %1 %.</translation>
    </message>
    <message>
        <source>O software que você está tentando transferir não é compativel com o microprocessador instalado no equipamento. <byte value="xd"/>Consulte a Qor sobre como proceder para adquirir o programa correto.</source>
        <translation>The software you are trying to transfer is not compatible with the microprocessor installed in the controller. <byte value="xd"/>Ask Qor how to obtain the correct program.</translation>
    </message>
    <message>
        <source>Nenhuma imagem de firmware carregada. Escolha primeiro o arquivo em Arquivo &gt; Abrir; nada foi enviado ao equipamento.</source>
        <translation>No firmware image loaded. First choose the file in File &gt; Open; nothing was sent to the controller.</translation>
    </message>
</context>
<context>
    <name>modbus</name>
    <message>
        <source>uma porta de rede leva quadros RTU a servidores; o modo ASCII e o modo servidor precisam de uma linha serial</source>
        <translation>a network port carries RTU frames to servers; ASCII framing and server mode need a serial line</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>the IPv6 address has no closing &apos;]&apos;</translation>
    </message>
    <message>
        <source>falta &apos;:PORTA&apos; depois do endereço IPv6</source>
        <translation>expected &apos;:PORT&apos; after the IPv6 address</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo tcp://[::1]:502</source>
        <translation>an IPv6 address goes in brackets, e.g. tcp://[::1]:502</translation>
    </message>
    <message>
        <source>falta o nome da máquina</source>
        <translation>no host name</translation>
    </message>
    <message>
        <source>um gateway RTU sobre TCP precisa da sua porta, por exemplo rtu+tcp://HOST:4001</source>
        <translation>an RTU-over-TCP gateway needs its port, e.g. rtu+tcp://HOST:4001</translation>
    </message>
    <message>
        <source>a porta deve ser um número de 1 a 65535</source>
        <translation>the port must be a number from 1 to 65535</translation>
    </message>
</context>
<context>
    <name>netport</name>
    <message>
        <source>velocidade</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>bits de dados</source>
        <translation>data bits</translation>
    </message>
    <message>
        <source>paridade</source>
        <translation>parity</translation>
    </message>
    <message>
        <source>bits de parada</source>
        <translation>stop bits</translation>
    </message>
    <message>
        <source>controle de fluxo</source>
        <translation>flow control</translation>
    </message>
    <message>
        <source>código %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ímpar</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>par</source>
        <translation>even</translation>
    </message>
    <message>
        <source>marca</source>
        <translation>mark</translation>
    </message>
    <message>
        <source>espaço</source>
        <translation>space</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1.5</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ativo</source>
        <translation>active</translation>
    </message>
    <message>
        <source>inativo</source>
        <translation>inactive</translation>
    </message>
    <message>
        <source>o gateway recusou o controle da porta remota (COM-PORT-OPTION do RFC 2217), então a velocidade 56000 8N1 não pode ser posta nem conferida; um gateway sem RFC 2217 se abre como raw+tcp://HOST:PORTA</source>
        <translation>the gateway refused remote port control (RFC 2217 COM-PORT-OPTION), so the speed 56000 8N1 can be neither set nor checked; a gateway without RFC 2217 is opened as raw+tcp://HOST:PORT</translation>
    </message>
    <message>
        <source>o gateway recusou o modo binário do Telnet (BINARY); sem ele os bytes da imagem não chegariam intactos</source>
        <translation>the gateway refused Telnet binary mode (BINARY); without it the image bytes would not arrive intact</translation>
    </message>
    <message>
        <source>o gateway pôs %1 %2 em vez de %3 na porta remota</source>
        <translation>the gateway set %1 to %2 instead of %3 on the remote port</translation>
    </message>
    <message>
        <source>o controle da porta remota (COM-PORT-OPTION do RFC 2217)</source>
        <translation>remote port control (RFC 2217 COM-PORT-OPTION)</translation>
    </message>
    <message>
        <source>o modo binário (BINARY)</source>
        <translation>binary mode (BINARY)</translation>
    </message>
    <message>
        <source>o gateway não confirmou em %1 s: %2</source>
        <translation>the gateway did not confirm within %1 s: %2</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR e RTS inativos (o ser2net 4.3 não responde a eles)</source>
        <translation>the gateway did not confirm DTR and RTS inactive (ser2net 4.3 does not answer them)</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>the gateway did not confirm DTR inactive (ser2net 4.3 does not answer them)</translation>
    </message>
    <message>
        <source>o gateway não confirmou RTS inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>the gateway did not confirm RTS inactive (ser2net 4.3 does not answer them)</translation>
    </message>
    <message>
        <source>não foi possível procurar o nome do gateway</source>
        <translation>could not look up the gateway&apos;s name</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado em %2 s</source>
        <translation>the name %1 was not found within %2 s</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado (%2)</source>
        <translation>the name %1 was not found (%2)</translation>
    </message>
    <message>
        <source>o gateway recusou a conexão (nada escuta nessa porta)</source>
        <translation>the gateway refused the connection (nothing listens on that port)</translation>
    </message>
    <message>
        <source>o gateway não respondeu em %1 s</source>
        <translation>the gateway did not answer within %1 s</translation>
    </message>
    <message>
        <source>a conexão com o gateway está fechada</source>
        <translation>the connection to the gateway is closed</translation>
    </message>
    <message>
        <source>o gateway não aceitou os dados em %1 ms</source>
        <translation>the gateway did not take the data within %1 ms</translation>
    </message>
    <message>
        <source>%1. Nada foi enviado ao equipamento.</source>
        <translation>%1. Nothing was sent to the controller.</translation>
    </message>
    <message>
        <source>o gateway raw+tcp:// não deixa conferir a velocidade da porta remota: ela deve estar em 56000 8N1, sem controle de fluxo, na configuração do próprio gateway</source>
        <translation>a raw+tcp:// gateway does not let the remote port&apos;s speed be checked: it must be set to 56000 8N1, no flow control, in the gateway&apos;s own configuration</translation>
    </message>
    <message>
        <source>o gateway fechou a conexão</source>
        <translation>the gateway closed the connection</translation>
    </message>
    <message>
        <source>não é um endereço de gateway (rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA)</source>
        <translation>not a gateway address (rfc2217://HOST:PORT or raw+tcp://HOST:PORT)</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>the IPv6 address has no closing &apos;]&apos;</translation>
    </message>
    <message>
        <source>falta a porta TCP do gateway, por exemplo %1</source>
        <translation>the gateway&apos;s TCP port is missing, e.g. %1</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo rfc2217://[::1]:4001</source>
        <translation>an IPv6 address goes in brackets, e.g. rfc2217://[::1]:4001</translation>
    </message>
    <message>
        <source>falta o nome ou endereço do gateway, por exemplo %1</source>
        <translation>the gateway&apos;s name or address is missing, e.g. %1</translation>
    </message>
    <message>
        <source>o nome do gateway tem caracteres que não cabem num nome de máquina</source>
        <translation>the gateway&apos;s name has characters that do not belong in a host name</translation>
    </message>
    <message>
        <source>a porta TCP deve ser um número de 1 a 65535, não &quot;%1&quot;</source>
        <translation>the TCP port must be a number from 1 to 65535, not &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>operations</name>
    <message>
        <source>Desconhecida</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Falta de rede</source>
        <translation>Mains failure</translation>
    </message>
    <message>
        <source>Teste</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Partida manual</source>
        <translation>Manual start</translation>
    </message>
    <message>
        <source>Em funcionamento</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Retorno da rede</source>
        <translation>Mains restored</translation>
    </message>
    <message>
        <source>Contato perdido</source>
        <translation>Contact lost</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Início</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fim</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Duração (s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>Causa</source>
        <translation>Cause</translation>
    </message>
    <message>
        <source>Término</source>
        <translation>Ended by</translation>
    </message>
    <message>
        <source>Energia (kWh)</source>
        <translation>Energy (kWh)</translation>
    </message>
    <message>
        <source>Em carga (s)</source>
        <translation>On load (s)</translation>
    </message>
    <message>
        <source>Temperatura máx. (°C)</source>
        <translation>Max. temperature (°C)</translation>
    </message>
    <message>
        <source>Pressão mín. (bar)</source>
        <translation>Min. pressure (bar)</translation>
    </message>
    <message>
        <source>Corrente máx. (A)</source>
        <translation>Max. current (A)</translation>
    </message>
    <message>
        <source>Tensão mín. (V)</source>
        <translation>Min. voltage (V)</translation>
    </message>
    <message>
        <source>Tensão máx. (V)</source>
        <translation>Max. voltage (V)</translation>
    </message>
    <message>
        <source>Frequência mín. (Hz)</source>
        <translation>Min. frequency (Hz)</translation>
    </message>
    <message>
        <source>Frequência máx. (Hz)</source>
        <translation>Max. frequency (Hz)</translation>
    </message>
    <message>
        <source>Alarmes</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Lacuna (s)</source>
        <translation>Gap (s)</translation>
    </message>
    <message>
        <source>Motivos</source>
        <translation>Reasons</translation>
    </message>
    <message>
        <source>Transferência (s)</source>
        <translation>Transfer (s)</translation>
    </message>
    <message>
        <source>Retorno à rede (s)</source>
        <translation>Back to mains (s)</translation>
    </message>
    <message>
        <source>Breve</source>
        <translation>Brief</translation>
    </message>
    <message>
        <source>Horímetro (h)</source>
        <translation>Hour meter (h)</translation>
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
        <source>aprovado</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>reprovado</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Funcionamento</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>brief</translation>
    </message>
    <message>
        <source>janeiro de %1</source>
        <translation>January %1</translation>
    </message>
    <message>
        <source>fevereiro de %1</source>
        <translation>February %1</translation>
    </message>
    <message>
        <source>março de %1</source>
        <translation>March %1</translation>
    </message>
    <message>
        <source>abril de %1</source>
        <translation>April %1</translation>
    </message>
    <message>
        <source>maio de %1</source>
        <translation>May %1</translation>
    </message>
    <message>
        <source>junho de %1</source>
        <translation>June %1</translation>
    </message>
    <message>
        <source>julho de %1</source>
        <translation>July %1</translation>
    </message>
    <message>
        <source>agosto de %1</source>
        <translation>August %1</translation>
    </message>
    <message>
        <source>setembro de %1</source>
        <translation>September %1</translation>
    </message>
    <message>
        <source>outubro de %1</source>
        <translation>October %1</translation>
    </message>
    <message>
        <source>novembro de %1</source>
        <translation>November %1</translation>
    </message>
    <message>
        <source>dezembro de %1</source>
        <translation>December %1</translation>
    </message>
    <message>
        <source>duração %1 min, abaixo de %2 min</source>
        <translation>duration %1 min, below %2 min</translation>
    </message>
    <message>
        <source>carga não avaliada (potência nominal não informada)</source>
        <translation>load not judged (rated power not given)</translation>
    </message>
    <message>
        <source>carga média %1 kW, abaixo de %2 % de %3 kW</source>
        <translation>mean load %1 kW, below %2 % of %3 kW</translation>
    </message>
    <message>
        <source>alarme %1</source>
        <translation>alarm %1</translation>
    </message>
    <message>
        <source>tensão e frequência não avaliadas (sem parâmetros lidos)</source>
        <translation>voltage and frequency not judged (no parameters read)</translation>
    </message>
    <message>
        <source>tensão %1 a %2 V, fora de %3 a %4 V</source>
        <translation>voltage %1 to %2 V, outside %3 to %4 V</translation>
    </message>
    <message>
        <source>frequência %1 a %2 Hz, fora de %3 a %4 Hz</source>
        <translation>frequency %1 to %2 Hz, outside %3 to %4 Hz</translation>
    </message>
    <message>
        <source>gerador sem tensão</source>
        <translation>generator without voltage</translation>
    </message>
</context>
<context>
    <name>parameter_page</name>
    <message>
        <source>O controlador não respondeu à leitura dos parâmetros.</source>
        <translation>The controller did not answer the reading of the parameters.</translation>
    </message>
    <message>
        <source>função ilegal</source>
        <translation>illegal function</translation>
    </message>
    <message>
        <source>endereço de dados ilegal</source>
        <translation>illegal data address</translation>
    </message>
    <message>
        <source>valor de dados ilegal</source>
        <translation>illegal data value</translation>
    </message>
    <message>
        <source>falha no dispositivo</source>
        <translation>server device failure</translation>
    </message>
    <message>
        <source>pedido aceito, em processamento</source>
        <translation>request accepted, being processed</translation>
    </message>
    <message>
        <source>dispositivo ocupado</source>
        <translation>device busy</translation>
    </message>
    <message>
        <source>erro de paridade da memória</source>
        <translation>memory parity error</translation>
    </message>
    <message>
        <source>caminho do gateway indisponível</source>
        <translation>gateway path unavailable</translation>
    </message>
    <message>
        <source>o dispositivo atrás do gateway não respondeu</source>
        <translation>the device behind the gateway did not answer</translation>
    </message>
    <message>
        <source>código desconhecido</source>
        <translation>unknown code</translation>
    </message>
    <message>
        <source>O controlador recusou a gravação dos parâmetros: exceção %1 (%2).</source>
        <translation>The controller refused the writing of the parameters: exception %1 (%2).</translation>
    </message>
    <message>
        <source>%1: gravado %2, mantido %3</source>
        <translation>%1: written %2, kept %3</translation>
    </message>
    <message>
        <source>Gravando...</source>
        <translation>Writing...</translation>
    </message>
    <message>
        <source>O controlador não respondeu à gravação dos parâmetros; não se sabe se eles foram gravados.</source>
        <translation>The controller did not answer the writing of the parameters; it is not known whether they were written.</translation>
    </message>
    <message>
        <source>O controlador deu uma resposta inválida à gravação dos parâmetros; não se sabe se eles foram gravados.</source>
        <translation>The controller gave an invalid reply to the writing of the parameters; it is not known whether they were written.</translation>
    </message>
    <message>
        <source>O controlador confirmou a gravação, mas a releitura dos parâmetros para conferência falhou.</source>
        <translation>The controller confirmed the writing, but reading the parameters back to check them failed.</translation>
    </message>
    <message>
        <source>A conexão foi fechada antes de o controlador confirmar a gravação dos parâmetros.</source>
        <translation>The connection was closed before the controller confirmed the writing of the parameters.</translation>
    </message>
    <message>
        <source>O controlador não aceitou todos os valores gravados. A página mostra os valores que ele manteve:</source>
        <translation>The controller did not accept every value written. The page shows the values it kept:</translation>
    </message>
    <message>
        <source>O campo %1 está vazio; digite um número.</source>
        <translation>The field %1 is empty; type a number.</translation>
    </message>
    <message>
        <source>O campo %1 diz “%2”, que não é um número.</source>
        <translation>The field %1 says “%2”, which is not a number.</translation>
    </message>
    <message>
        <source>O campo %1 diz “%2”, que não é um número inteiro (sem ponto nem vírgula).</source>
        <translation>The field %1 says “%2”, which is not a whole number (no point or comma).</translation>
    </message>
    <message>
        <source>O campo %1 diz “%2”, fora da faixa de 0 a %3.</source>
        <translation>The field %1 says “%2”, outside the range 0 to %3.</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>“%1” (%2)</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>%1 Nada foi gravado.</source>
        <translation>%1 Nothing was written.</translation>
    </message>
</context>
<context>
    <name>parameters</name>
    <message>
        <source> Entrada auxiliar 1 </source>
        <translation> Auxiliary input 1 </translation>
    </message>
    <message>
        <source> Entrada auxiliar 2 </source>
        <translation> Auxiliary input 2 </translation>
    </message>
    <message>
        <source> Entrada auxiliar 3 </source>
        <translation> Auxiliary input 3 </translation>
    </message>
    <message>
        <source> Entrada auxiliar 4 </source>
        <translation> Auxiliary input 4 </translation>
    </message>
    <message>
        <source> Temperatura  </source>
        <translation> Temperature  </translation>
    </message>
    <message>
        <source> Pressão  </source>
        <translation> Pressure  </translation>
    </message>
    <message>
        <source> Rotação </source>
        <translation> Speed </translation>
    </message>
    <message>
        <source> Relação de TP </source>
        <translation> VT ratio </translation>
    </message>
    <message>
        <source> Manutenção preventiva </source>
        <translation> Preventive maintenance </translation>
    </message>
    <message>
        <source> Saída auxiliar 1 </source>
        <translation> Auxiliary output 1 </translation>
    </message>
    <message>
        <source> Saída auxiliar 2 </source>
        <translation> Auxiliary output 2 </translation>
    </message>
    <message>
        <source>Entrada auxiliar 1</source>
        <translation>Auxiliary input 1</translation>
    </message>
    <message>
        <source>Entrada auxiliar 2</source>
        <translation>Auxiliary input 2</translation>
    </message>
    <message>
        <source>Entrada auxiliar 3</source>
        <translation>Auxiliary input 3</translation>
    </message>
    <message>
        <source>Entrada auxiliar 4</source>
        <translation>Auxiliary input 4</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Pressão</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Rotação</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Relação de TP</source>
        <translation>VT ratio</translation>
    </message>
    <message>
        <source>Manutenção preventiva</source>
        <translation>Preventive maintenance</translation>
    </message>
    <message>
        <source>Saída auxiliar 1</source>
        <translation>Auxiliary output 1</translation>
    </message>
    <message>
        <source>Saída auxiliar 2</source>
        <translation>Auxiliary output 2</translation>
    </message>
    <message>
        <source>Tensão min. Rede</source>
        <translation>Mains min. voltage</translation>
    </message>
    <message>
        <source>Tensão max. Rede</source>
        <translation>Mains max. voltage</translation>
    </message>
    <message>
        <source>Estabilização Rede</source>
        <translation>Mains stabilization</translation>
    </message>
    <message>
        <source>Tensão min. GMG</source>
        <translation>Gen. min. voltage</translation>
    </message>
    <message>
        <source>Atraso sub-tensão</source>
        <translation>Undervoltage delay</translation>
    </message>
    <message>
        <source>Tensão máx. GMG</source>
        <translation>Gen. max. voltage</translation>
    </message>
    <message>
        <source>Atraso sobre-tensão</source>
        <translation>Overvoltage delay</translation>
    </message>
    <message>
        <source>Aquecimento</source>
        <translation>Warm-up</translation>
    </message>
    <message>
        <source>Freq. mín. GMG</source>
        <translation>Gen. min. freq.</translation>
    </message>
    <message>
        <source>Atraso sub-freq.</source>
        <translation>Underfreq. delay</translation>
    </message>
    <message>
        <source>Freq. máx. GMG</source>
        <translation>Gen. max. freq.</translation>
    </message>
    <message>
        <source>Atraso sobre-freq.</source>
        <translation>Overfreq. delay</translation>
    </message>
    <message>
        <source>Relação de TC</source>
        <translation>CT ratio</translation>
    </message>
    <message>
        <source>Carga máxima</source>
        <translation>Maximum load</translation>
    </message>
    <message>
        <source>Tempo Sobrecarga</source>
        <translation>Overload time</translation>
    </message>
    <message>
        <source>Tempo de espera</source>
        <translation>Waiting time</translation>
    </message>
    <message>
        <source>Tentativas de partida</source>
        <translation>Start attempts</translation>
    </message>
    <message>
        <source>Tempo de partida</source>
        <translation>Cranking time</translation>
    </message>
    <message>
        <source>Pressão corte partida</source>
        <translation>Crank cut-out press.</translation>
    </message>
    <message>
        <source>Rotação corte partida</source>
        <translation>Crank cut-out speed</translation>
    </message>
    <message>
        <source>Atraso  estabilização</source>
        <translation>Stabilization delay</translation>
    </message>
    <message>
        <source>Intervalo transferência</source>
        <translation>Transfer interval</translation>
    </message>
    <message>
        <source>Pré-resfriamento</source>
        <translation>Cool-down</translation>
    </message>
    <message>
        <source>Tempo de atraso</source>
        <translation>Delay time</translation>
    </message>
    <message>
        <source>Tempo Estrangulador</source>
        <translation>Choke time</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Temp. máxima (°C)</source>
        <translation>Max. temp. (°C)</translation>
    </message>
    <message>
        <source>Temp. pré-aquec. (°C)</source>
        <translation>Preheat temp. (°C)</translation>
    </message>
    <message>
        <source>Atraso alarme (seg)</source>
        <translation>Alarm delay (s)</translation>
    </message>
    <message>
        <source>Pressão mínima (Bar)</source>
        <translation>Min. pressure (Bar)</translation>
    </message>
    <message>
        <source>Num. dentes cremalheira</source>
        <translation>Flywheel teeth</translation>
    </message>
    <message>
        <source>Primário (Volts)</source>
        <translation>Primary (Volts)</translation>
    </message>
    <message>
        <source>Secundário (Volts)</source>
        <translation>Secondary (Volts)</translation>
    </message>
    <message>
        <source>Avisar quando vencer</source>
        <translation>Warn when due</translation>
    </message>
    <message>
        <source>Intervalo manut. (hs)</source>
        <translation>Service interval (h)</translation>
    </message>
    <message>
        <source>Desativada</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Parada de emergência</source>
        <translation>Emergency stop</translation>
    </message>
    <message>
        <source>Defeito no carregador</source>
        <translation>Battery charger fault</translation>
    </message>
    <message>
        <source>Baixo nível de combustível</source>
        <translation>Low fuel level</translation>
    </message>
    <message>
        <source>Baixo nível de água</source>
        <translation>Low water level</translation>
    </message>
    <message>
        <source>Reposição remota (Reset)</source>
        <translation>Remote reset</translation>
    </message>
    <message>
        <source>Partida remota</source>
        <translation>Remote start</translation>
    </message>
    <message>
        <source>Partida condicionada</source>
        <translation>Conditional start</translation>
    </message>
    <message>
        <source>Desativado</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Estrangulador</source>
        <translation>Choke</translation>
    </message>
    <message>
        <source>Aquecedor de vela</source>
        <translation>Glow plugs</translation>
    </message>
    <message>
        <source>Grupo em &quot;Manual&quot;</source>
        <translation>Set in &quot;Manual&quot;</translation>
    </message>
    <message>
        <source>Grupo em &quot;Automático&quot;</source>
        <translation>Set in &quot;Automatic&quot;</translation>
    </message>
    <message>
        <source>Alarme sonoro</source>
        <translation>Audible alarm</translation>
    </message>
    <message>
        <source>Falha na partida</source>
        <translation>Start failure</translation>
    </message>
    <message>
        <source>Sobre-frequência</source>
        <translation>Overfrequency</translation>
    </message>
    <message>
        <source>Baixa pressão do óleo</source>
        <translation>Low oil pressure</translation>
    </message>
    <message>
        <source>Alta temperatura</source>
        <translation>High temperature</translation>
    </message>
    <message>
        <source>Sobrecarga</source>
        <translation>Overload</translation>
    </message>
    <message>
        <source>Sub-frequência</source>
        <translation>Underfrequency</translation>
    </message>
    <message>
        <source>Tensão anormal do grupo</source>
        <translation>Abnormal gen. voltage</translation>
    </message>
    <message>
        <source>Tensão do grupo presente</source>
        <translation>Generator voltage present</translation>
    </message>
    <message>
        <source>Tensão da rede presente</source>
        <translation>Mains voltage present</translation>
    </message>
    <message>
        <source>Motor funcionando</source>
        <translation>Engine running</translation>
    </message>
    <message>
        <source>Saída válv. conbustível</source>
        <translation>Fuel valve output</translation>
    </message>
    <message>
        <source>Saída motor de partida</source>
        <translation>Starter motor output</translation>
    </message>
    <message>
        <source>Termostato Aberto</source>
        <translation>Thermostat open</translation>
    </message>
    <message>
        <source>Termostato Fechado</source>
        <translation>Thermostat closed</translation>
    </message>
    <message>
        <source>Sensor PT100</source>
        <translation>PT100 sensor</translation>
    </message>
    <message>
        <source>Pressostato Aberto</source>
        <translation>Pressure switch open</translation>
    </message>
    <message>
        <source>Pressostato Fechado</source>
        <translation>Pressure switch closed</translation>
    </message>
    <message>
        <source>Sensor 0-10 Bar</source>
        <translation>0-10 Bar sensor</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Generator frequency</translation>
    </message>
    <message>
        <source>Pickup magnético</source>
        <translation>Magnetic pickup</translation>
    </message>
    <message>
        <source>Tensão mínima aceitável para a rede</source>
        <translation>Lowest acceptable mains voltage</translation>
    </message>
    <message>
        <source>Tensão máxima aceitável para a rede</source>
        <translation>Highest acceptable mains voltage</translation>
    </message>
    <message>
        <source>Tempo que o grupo gerador irá esperar para partir após a falta da rede</source>
        <translation>Time the generator set waits before starting after a mains failure</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>paramset</name>
    <message>
        <source>O arquivo foi salvo de um controlador com firmware %1; este tem %2. O arquivo foi salvo do controlador de número de série %3; este é o %4. Continuar?</source>
        <translation>The file was saved from a controller with firmware %1; this one has %2. The file was saved from the controller with serial number %3; this one is %4. Continue?</translation>
    </message>
    <message>
        <source>O arquivo foi salvo de um controlador com firmware %1; este tem %2. Continuar?</source>
        <translation>The file was saved from a controller with firmware %1; this one has %2. Continue?</translation>
    </message>
    <message>
        <source>O arquivo foi salvo do controlador de número de série %1; este é o %2. Continuar?</source>
        <translation>The file was saved from the controller with serial number %1; this one is %2. Continue?</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetro igual ao arquivo.</source>
        <translation>%1 of %2 parameters is as in the file.</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetros iguais ao arquivo.</source>
        <translation>%1 of %2 parameters are as in the file.</translation>
    </message>
    <message>
        <source>“%1” em “%2”</source>
        <translation>“%1” set to “%2”</translation>
    </message>
    <message>
        <source>%1 ou %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>A função “%1” não pode ir para a %2: a %3 já a tem. Cada função vale para uma entrada só.</source>
        <translation>The function “%1” cannot go to %2: %3 already has it. Each function is for one input only.</translation>
    </message>
    <message>
        <source>“%1” fica desativado na página com estes valores; só vale com %2.</source>
        <translation>“%1” is disabled on the page with these values; it only applies with %2.</translation>
    </message>
    <message>
        <source>“%1” %2 → %3</source>
        <translation>“%1” %2 → %3</translation>
    </message>
    <message>
        <source>O controlador tem valores que a página não mostra; foram salvos como a página os gravaria: %1.</source>
        <translation>The controller holds values that the page does not show; they were saved as the page would write them: %1.</translation>
    </message>
    <message>
        <source>O nome da unidade (campo “%1”) não é texto UTF-8.</source>
        <translation>The unit&apos;s name (field “%1”) is not UTF-8 text.</translation>
    </message>
    <message>
        <source>O endereço da unidade (campo “%1”) vale %2; deve ser de 1 a 247.</source>
        <translation>The unit&apos;s address (field “%1”) is %2; it must be 1 to 247.</translation>
    </message>
    <message>
        <source>O controlador não respondeu à leitura da identificação.</source>
        <translation>The controller did not answer the reading of its identification.</translation>
    </message>
    <message>
        <source>Aguarde: o comando anterior ainda espera a resposta do controlador.</source>
        <translation>Please wait: the previous command is still waiting for the controller&apos;s reply.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1</source>
        <translation>The file %1 could not be created</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>The file %1 could not be written</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo %1</source>
        <translation>The file %1 could not be opened</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>The file %1 could not be read</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um arquivo comum.</source>
        <translation>The file %1 is not a regular file.</translation>
    </message>
    <message>
        <source>O arquivo %1 é grande demais para um conjunto de parâmetros.</source>
        <translation>The file %1 is too large for a parameter set.</translation>
    </message>
    <message>
        <source>nulo</source>
        <translation>null</translation>
    </message>
    <message>
        <source>um objeto</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>uma lista</source>
        <translation>a list</translation>
    </message>
    <message>
        <source>um texto</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>verdadeiro/falso</source>
        <translation>true/false</translation>
    </message>
    <message>
        <source>um número com casas decimais</source>
        <translation>a number with decimals</translation>
    </message>
    <message>
        <source>um número</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>O campo “%1” deve ser %2, mas é %3.</source>
        <translation>The field “%1” must be %2, but it is %3.</translation>
    </message>
    <message>
        <source>Falta o campo “%1”.</source>
        <translation>The field “%1” is missing.</translation>
    </message>
    <message>
        <source>um número inteiro</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>O campo “%1” vale %2; deve ser de %3 a %4.</source>
        <translation>The field “%1” is %2; it must be %3 to %4.</translation>
    </message>
    <message>
        <source>O arquivo está vazio.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>O arquivo tem texto que não é UTF-8 no byte %1.</source>
        <translation>The file has text that is not UTF-8 at byte %1.</translation>
    </message>
    <message>
        <source>O arquivo tem texto que não é UTF-8 no byte %1 (campo “%2”).</source>
        <translation>The file has text that is not UTF-8 at byte %1 (field “%2”).</translation>
    </message>
    <message>
        <source>O arquivo está incompleto: termina no meio do conteúdo.</source>
        <translation>The file is incomplete: it ends in the middle of its content.</translation>
    </message>
    <message>
        <source>O arquivo está incompleto: termina no meio do conteúdo (campo “%1”).</source>
        <translation>The file is incomplete: it ends in the middle of its content (field “%1”).</translation>
    </message>
    <message>
        <source>O arquivo não é JSON válido no byte %1.</source>
        <translation>The file is not valid JSON at byte %1.</translation>
    </message>
    <message>
        <source>O arquivo não é JSON válido no byte %1 (campo “%2”).</source>
        <translation>The file is not valid JSON at byte %1 (field “%2”).</translation>
    </message>
    <message>
        <source>O arquivo tem um número grande demais.</source>
        <translation>The file has a number that is too large.</translation>
    </message>
    <message>
        <source>O arquivo tem um número grande demais (campo “%1”).</source>
        <translation>The file has a number that is too large (field “%1”).</translation>
    </message>
    <message>
        <source>O campo “%1” deve ser %2.</source>
        <translation>The field “%1” must be %2.</translation>
    </message>
    <message>
        <source>a página aceita de 0 a %1</source>
        <translation>the page accepts 0 to %1</translation>
    </message>
    <message>
        <source>a página só tem as funções de 0 a 7</source>
        <translation>the page only has the functions 0 to 7</translation>
    </message>
    <message>
        <source>a lista da página não tem esse item</source>
        <translation>the page&apos;s list has no such item</translation>
    </message>
    <message>
        <source>a caixa da página grava só 1 (marcada) ou 2 (desmarcada)</source>
        <translation>the page&apos;s check box writes only 1 (checked) or 2 (unchecked)</translation>
    </message>
    <message>
        <source>a página não mostra esse valor</source>
        <translation>the page does not show that value</translation>
    </message>
    <message>
        <source>O campo “%1” (%2) vale %3; %4.</source>
        <translation>The field “%1” (%2) is %3; %4.</translation>
    </message>
    <message>
        <source>O arquivo não é um conjunto de parâmetros: o JSON deve ser um objeto, mas é %1.</source>
        <translation>The file is not a parameter set: the JSON must be an object, but it is %1.</translation>
    </message>
    <message>
        <source>O arquivo não é um conjunto de parâmetros do Z48Plus (campo “%1”).</source>
        <translation>The file is not a Z48Plus parameter set (field “%1”).</translation>
    </message>
    <message>
        <source>O arquivo é da versão %1 do formato, mais nova que a deste programa (%2). Atualize o programa para abri-lo.</source>
        <translation>The file is of version %1 of the format, newer than this program&apos;s (%2). Update the program to open it.</translation>
    </message>
    <message>
        <source>O campo “%1” deve trazer data e hora UTC como 2026-12-21T04:30:00Z.</source>
        <translation>The field “%1” must hold a UTC date and time such as 2026-12-21T04:30:00Z.</translation>
    </message>
    <message>
        <source>O campo “%1” vale %2, que não é um parâmetro (401 a 447).</source>
        <translation>The field “%1” is %2, which is not a parameter (401 to 447).</translation>
    </message>
    <message>
        <source>O registrador %1 aparece duas vezes (campo “%2”).</source>
        <translation>Register %1 appears twice (field “%2”).</translation>
    </message>
    <message>
        <source>Falta o registrador %1 (%2) no campo “%3”.</source>
        <translation>Register %1 (%2) is missing from the field “%3”.</translation>
    </message>
    <message>
        <source>O campo “%1” (%2) diz &quot;%3&quot;, mas o valor gravado (raw %4) é &quot;%5&quot;; corrija um dos dois.</source>
        <translation>The field “%1” (%2) says &quot;%3&quot;, but the value stored (raw %4) is &quot;%5&quot;; correct one of the two.</translation>
    </message>
    <message>
        <source>(nenhum)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1 (inválido)</source>
        <translation>%1 (invalid)</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>%1 e %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Adicionar à lista de geradores:
</source>
        <translation>Add to the generator list:
</translation>
    </message>
    <message>
        <source>  %1, endereço %2
</source>
        <translation>  %1, address %2
</translation>
    </message>
    <message>
        <source>Nenhum gerador a adicionar.
</source>
        <translation>No generator to add.
</translation>
    </message>
    <message>
        <source>Já na lista: endereço %1.
</source>
        <translation>Already on the list: address %1.
</translation>
    </message>
    <message>
        <source>Sem lugar (a lista tem cinco geradores): endereço %1.
</source>
        <translation>No room (the list holds five generators): address %1.
</translation>
    </message>
    <message>
        <source>motivo desconhecido</source>
        <translation>unknown reason</translation>
    </message>
    <message>
        <source>o arquivo não é um arquivo de configurações legível</source>
        <translation>the file is not a readable settings file</translation>
    </message>
</context>
</TS>

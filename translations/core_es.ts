<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>common</name>
    <message>
        <source>permissão negada; inclua seu usuário no grupo dialout (sudo usermod -aG dialout $USER) e entre de novo na sessão</source>
        <translation>permiso denegado; agregue su usuario al grupo dialout (sudo usermod -aG dialout $USER) e inicie sesión de nuevo</translation>
    </message>
    <message>
        <source>porta inexistente; confira o nome e se o adaptador está conectado</source>
        <translation>puerto inexistente; verifique el nombre y que el adaptador esté conectado</translation>
    </message>
    <message>
        <source>não é uma porta serial</source>
        <translation>no es un puerto serie</translation>
    </message>
    <message>
        <source>não há hardware por trás deste nome de porta</source>
        <translation>no hay hardware detrás de este nombre de puerto</translation>
    </message>
    <message>
        <source>erro no dispositivo; desconecte o adaptador e conecte-o de novo</source>
        <translation>error en el dispositivo; desconecte el adaptador y vuelva a conectarlo</translation>
    </message>
    <message>
        <source>uma pasta, não uma porta serial</source>
        <translation>una carpeta, no un puerto serie</translation>
    </message>
    <message>
        <source>porta em uso por outro programa; feche esse programa e tente de novo</source>
        <translation>puerto en uso por otro programa; cierre ese programa e intente de nuevo</translation>
    </message>
    <message>
        <source>porta em uso por %1 (pid %2); feche esse programa e tente de novo</source>
        <translation>puerto en uso por %1 (pid %2); cierre ese programa e intente de nuevo</translation>
    </message>
    <message>
        <source>outro programa</source>
        <translation>otro programa</translation>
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
        <translation>(puerto sin nombre)</translation>
    </message>
    <message>
        <source>operação não permitida</source>
        <translation>operación no permitida</translation>
    </message>
    <message>
        <source>arquivo ou dispositivo inexistente</source>
        <translation>archivo o dispositivo inexistente</translation>
    </message>
    <message>
        <source>chamada interrompida</source>
        <translation>llamada interrumpida</translation>
    </message>
    <message>
        <source>erro de entrada/saída no dispositivo</source>
        <translation>error de entrada/salida en el dispositivo</translation>
    </message>
    <message>
        <source>o dispositivo não existe mais</source>
        <translation>el dispositivo ya no existe</translation>
    </message>
    <message>
        <source>descritor de arquivo inválido</source>
        <translation>descriptor de archivo no válido</translation>
    </message>
    <message>
        <source>recurso temporariamente indisponível</source>
        <translation>recurso temporalmente no disponible</translation>
    </message>
    <message>
        <source>memória insuficiente</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>permissão negada</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>dispositivo ocupado por outro programa</source>
        <translation>dispositivo ocupado por otro programa</translation>
    </message>
    <message>
        <source>dispositivo ausente</source>
        <translation>dispositivo ausente</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>argumento inválido</source>
        <translation>argumento no válido</translation>
    </message>
    <message>
        <source>arquivos abertos demais no sistema</source>
        <translation>demasiados archivos abiertos en el sistema</translation>
    </message>
    <message>
        <source>arquivos abertos demais neste programa</source>
        <translation>demasiados archivos abiertos en este programa</translation>
    </message>
    <message>
        <source>arquivo grande demais</source>
        <translation>archivo demasiado grande</translation>
    </message>
    <message>
        <source>sem espaço no dispositivo</source>
        <translation>sin espacio en el dispositivo</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>a outra ponta fechou a linha</source>
        <translation>el otro extremo cerró la línea</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>tiempo agotado</translation>
    </message>
    <message>
        <source>conexão reiniciada pela outra ponta</source>
        <translation>conexión restablecida por el otro extremo</translation>
    </message>
    <message>
        <source>nome de arquivo longo demais</source>
        <translation>nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>erro do sistema número %1</source>
        <translation>error del sistema número %1</translation>
    </message>
</context>
<context>
    <name>cycle</name>
    <message>
        <source>Configurações Modbus</source>
        <translation>Configuración Modbus</translation>
    </message>
    <message>
        <source>Conexão Modbus</source>
        <translation>Conexión Modbus</translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation>No se puede abrir el puerto seleccionado.</translation>
    </message>
</context>
<context>
    <name>fleet</name>
    <message>
        <source>Horas até a manutenção</source>
        <translation>Horas hasta el mantenimiento</translation>
    </message>
    <message>
        <source>Dias até a manutenção</source>
        <translation>Días hasta el mantenimiento</translation>
    </message>
    <message>
        <source>Resultado do último teste</source>
        <translation>Resultado de la última prueba</translation>
    </message>
    <message>
        <source>Último teste</source>
        <translation>Última prueba</translation>
    </message>
    <message>
        <source>Funcionamento de %1 (%2, %3), %4 kWh</source>
        <translation>Funcionamiento de %1 (%2, %3), %4 kWh</translation>
    </message>
    <message>
        <source>Teste reprovado: %1</source>
        <translation>Prueba fallida: %1</translation>
    </message>
    <message>
        <source>Teste aprovado: %1</source>
        <translation>Prueba aprobada: %1</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), gerador em carga após %2</source>
        <translation>Falla breve de red de %1, generador en carga tras %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1, gerador em carga após %2</source>
        <translation>Falla de red de %1, generador en carga tras %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), sem transferência</source>
        <translation>Falla breve de red de %1, sin transferencia</translation>
    </message>
    <message>
        <source>Falta de rede de %1, sem transferência</source>
        <translation>Falla de red de %1, sin transferencia</translation>
    </message>
    <message>
        <source>Manutenção em %1 h ou %2 dias</source>
        <translation>Mantenimiento en %1 h o %2 días</translation>
    </message>
    <message>
        <source>Manutenção em %1 h</source>
        <translation>Mantenimiento en %1 h</translation>
    </message>
    <message>
        <source>Tensão do gerador U-N</source>
        <translation>Tensión del generador U-N</translation>
    </message>
    <message>
        <source>Tensão do gerador V-N</source>
        <translation>Tensión del generador V-N</translation>
    </message>
    <message>
        <source>Tensão do gerador W-N</source>
        <translation>Tensión del generador W-N</translation>
    </message>
    <message>
        <source>Tensão do gerador U-V</source>
        <translation>Tensión del generador U-V</translation>
    </message>
    <message>
        <source>Tensão do gerador V-W</source>
        <translation>Tensión del generador V-W</translation>
    </message>
    <message>
        <source>Tensão do gerador W-U</source>
        <translation>Tensión del generador W-U</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Frecuencia del generador</translation>
    </message>
    <message>
        <source>Tensão da rede R-N</source>
        <translation>Tensión de red R-N</translation>
    </message>
    <message>
        <source>Tensão da rede S-N</source>
        <translation>Tensión de red S-N</translation>
    </message>
    <message>
        <source>Tensão da rede T-N</source>
        <translation>Tensión de red T-N</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Frecuencia de red</translation>
    </message>
    <message>
        <source>Corrente L1</source>
        <translation>Corriente L1</translation>
    </message>
    <message>
        <source>Corrente L2</source>
        <translation>Corriente L2</translation>
    </message>
    <message>
        <source>Corrente L3</source>
        <translation>Corriente L3</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Potencia activa</translation>
    </message>
    <message>
        <source>Potência reativa</source>
        <translation>Potencia reactiva</translation>
    </message>
    <message>
        <source>Potência aparente</source>
        <translation>Potencia aparente</translation>
    </message>
    <message>
        <source>Fator de potência</source>
        <translation>Factor de potencia</translation>
    </message>
    <message>
        <source>Tensão da bateria</source>
        <translation>Tensión de batería</translation>
    </message>
    <message>
        <source>Pressão do óleo</source>
        <translation>Presión de aceite</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Temperatura del agua</translation>
    </message>
    <message>
        <source>Rotação do motor</source>
        <translation>Velocidad del motor</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Horómetro</translation>
    </message>
    <message>
        <source>Partidas do motor</source>
        <translation>Arranques del motor</translation>
    </message>
    <message>
        <source>Código do alarme</source>
        <translation>Código de alarma</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Rede normal</source>
        <translation>Red normal</translation>
    </message>
    <message>
        <source>Gerador normal</source>
        <translation>Generador normal</translation>
    </message>
    <message>
        <source>Rede em carga</source>
        <translation>Red en carga</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generador en carga</translation>
    </message>
    <message>
        <source>Modo desligado</source>
        <translation>Modo apagado</translation>
    </message>
    <message>
        <source>Modo manual</source>
        <translation>Modo manual</translation>
    </message>
    <message>
        <source>Modo automático</source>
        <translation>Modo automático</translation>
    </message>
    <message>
        <source>Modo teste</source>
        <translation>Modo prueba</translation>
    </message>
</context>
<context>
    <name>keypad</name>
    <message>
        <source>Em caso de falhas, o primeiro click desativa o alame sonoro e o segundo click cancela o aviso e rearma o comando</source>
        <translation>En caso de fallas, el primer clic apaga la alarma sonora y el segundo clic cancela el aviso y rearma el mando</translation>
    </message>
    <message>
        <source>Altera modo de funcionamento do Grupo Gerador</source>
        <translation>Cambia el modo de funcionamiento del grupo electrógeno</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Parada</translation>
    </message>
    <message>
        <source>Partida Manual do Gerador</source>
        <translation>Arranque manual del generador</translation>
    </message>
    <message>
        <source>Partida</source>
        <translation>Arranque</translation>
    </message>
    <message>
        <source>Parada Manual do Gerador</source>
        <translation>Parada manual del generador</translation>
    </message>
    <message>
        <source>Grupo I/0</source>
        <translation>Grupo I/0</translation>
    </message>
    <message>
        <source>Liga a chave de carga da rede</source>
        <translation>Cierra la llave de carga de la red</translation>
    </message>
    <message>
        <source>Rede I/0</source>
        <translation>Red I/0</translation>
    </message>
    <message>
        <source>Desliga a chave que estiver em carga</source>
        <translation>Abre la llave que esté en carga</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>Liga a chave de carga do gerador</source>
        <translation>Cierra la llave de carga del generador</translation>
    </message>
    <message>
        <source>Rearme</source>
        <translation>Rearme</translation>
    </message>
</context>
<context>
    <name>loader</name>
    <message>
        <source>O arquivo tem %1 bytes; o equipamento aceita no máximo %2.</source>
        <translation>El archivo tiene %1 bytes; el equipo acepta como máximo %2.</translation>
    </message>
    <message>
        <source>O arquivo tem %1 bytes; uma imagem tem no mínimo %2 bytes e termina com o nome do processador.</source>
        <translation>El archivo tiene %1 bytes; una imagen tiene como mínimo %2 bytes y termina con el nombre del procesador.</translation>
    </message>
    <message>
        <source>Desconhecido</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Transferência interrompida em %1 %.</source>
        <translation>Transferencia interrumpida en %1 %.</translation>
    </message>
    <message>
        <source>O software que você está tentando transferir não é compativel com o microprocessador instalado no equipamento. <byte value="xd"/>Consulte a Qor sobre como proceder para adquirir o programa correto.</source>
        <translation>El software que intenta transferir no es compatible con el microprocesador instalado en el equipo. <byte value="xd"/>Consulte a Qor cómo adquirir el programa correcto.</translation>
    </message>
    <message>
        <source>Nenhuma imagem de firmware carregada. Escolha primeiro o arquivo em Arquivo &gt; Abrir; nada foi enviado ao equipamento.</source>
        <translation>No hay ninguna imagen de firmware cargada. Elija primero el archivo en Archivo &gt; Abrir; no se envió nada al equipo.</translation>
    </message>
</context>
<context>
    <name>modbus</name>
    <message>
        <source>uma porta de rede leva quadros RTU a servidores; o modo ASCII e o modo servidor precisam de uma linha serial</source>
        <translation>un puerto de red lleva tramas RTU a servidores; el modo ASCII y el modo servidor necesitan una línea serie</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>falta el &apos;]&apos; de la dirección IPv6</translation>
    </message>
    <message>
        <source>falta &apos;:PORTA&apos; depois do endereço IPv6</source>
        <translation>falta &apos;:PUERTO&apos; después de la dirección IPv6</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo tcp://[::1]:502</source>
        <translation>una dirección IPv6 va entre corchetes, por ejemplo tcp://[::1]:502</translation>
    </message>
    <message>
        <source>falta o nome da máquina</source>
        <translation>falta el nombre de host</translation>
    </message>
    <message>
        <source>um gateway RTU sobre TCP precisa da sua porta, por exemplo rtu+tcp://HOST:4001</source>
        <translation>un gateway RTU sobre TCP necesita su puerto, por ejemplo rtu+tcp://HOST:4001</translation>
    </message>
    <message>
        <source>a porta deve ser um número de 1 a 65535</source>
        <translation>el puerto debe ser un número de 1 a 65535</translation>
    </message>
</context>
<context>
    <name>netport</name>
    <message>
        <source>velocidade</source>
        <translation>velocidad</translation>
    </message>
    <message>
        <source>bits de dados</source>
        <translation>bits de datos</translation>
    </message>
    <message>
        <source>paridade</source>
        <translation>paridad</translation>
    </message>
    <message>
        <source>bits de parada</source>
        <translation>bits de parada</translation>
    </message>
    <message>
        <source>controle de fluxo</source>
        <translation>control de flujo</translation>
    </message>
    <message>
        <source>código %1</source>
        <translation>código %1</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>ímpar</source>
        <translation>impar</translation>
    </message>
    <message>
        <source>par</source>
        <translation>par</translation>
    </message>
    <message>
        <source>marca</source>
        <translation>marca</translation>
    </message>
    <message>
        <source>espaço</source>
        <translation>espacio</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1,5</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>ativo</source>
        <translation>activo</translation>
    </message>
    <message>
        <source>inativo</source>
        <translation>inactivo</translation>
    </message>
    <message>
        <source>o gateway recusou o controle da porta remota (COM-PORT-OPTION do RFC 2217), então a velocidade 56000 8N1 não pode ser posta nem conferida; um gateway sem RFC 2217 se abre como raw+tcp://HOST:PORTA</source>
        <translation>el gateway rechazó el control del puerto remoto (COM-PORT-OPTION del RFC 2217), así que la velocidad 56000 8N1 no se puede fijar ni verificar; un gateway sin RFC 2217 se abre como raw+tcp://HOST:PUERTO</translation>
    </message>
    <message>
        <source>o gateway recusou o modo binário do Telnet (BINARY); sem ele os bytes da imagem não chegariam intactos</source>
        <translation>el gateway rechazó el modo binario de Telnet (BINARY); sin él los bytes de la imagen no llegarían intactos</translation>
    </message>
    <message>
        <source>o gateway pôs %1 %2 em vez de %3 na porta remota</source>
        <translation>el gateway puso %1 %2 en lugar de %3 en el puerto remoto</translation>
    </message>
    <message>
        <source>o controle da porta remota (COM-PORT-OPTION do RFC 2217)</source>
        <translation>el control del puerto remoto (COM-PORT-OPTION del RFC 2217)</translation>
    </message>
    <message>
        <source>o modo binário (BINARY)</source>
        <translation>el modo binario (BINARY)</translation>
    </message>
    <message>
        <source>o gateway não confirmou em %1 s: %2</source>
        <translation>el gateway no confirmó en %1 s: %2</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR e RTS inativos (o ser2net 4.3 não responde a eles)</source>
        <translation>el gateway no confirmó DTR y RTS inactivos (ser2net 4.3 no los responde)</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>el gateway no confirmó DTR inactivo (ser2net 4.3 no los responde)</translation>
    </message>
    <message>
        <source>o gateway não confirmou RTS inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>el gateway no confirmó RTS inactivo (ser2net 4.3 no los responde)</translation>
    </message>
    <message>
        <source>não foi possível procurar o nome do gateway</source>
        <translation>no fue posible buscar el nombre del gateway</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado em %2 s</source>
        <translation>el nombre %1 no se encontró en %2 s</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado (%2)</source>
        <translation>el nombre %1 no se encontró (%2)</translation>
    </message>
    <message>
        <source>o gateway recusou a conexão (nada escuta nessa porta)</source>
        <translation>el gateway rechazó la conexión (nada escucha en ese puerto)</translation>
    </message>
    <message>
        <source>o gateway não respondeu em %1 s</source>
        <translation>el gateway no respondió en %1 s</translation>
    </message>
    <message>
        <source>a conexão com o gateway está fechada</source>
        <translation>la conexión con el gateway está cerrada</translation>
    </message>
    <message>
        <source>o gateway não aceitou os dados em %1 ms</source>
        <translation>el gateway no aceptó los datos en %1 ms</translation>
    </message>
    <message>
        <source>%1. Nada foi enviado ao equipamento.</source>
        <translation>%1. No se envió nada al equipo.</translation>
    </message>
    <message>
        <source>o gateway raw+tcp:// não deixa conferir a velocidade da porta remota: ela deve estar em 56000 8N1, sem controle de fluxo, na configuração do próprio gateway</source>
        <translation>un gateway raw+tcp:// no permite verificar la velocidad del puerto remoto: debe estar en 56000 8N1, sin control de flujo, en la configuración del propio gateway</translation>
    </message>
    <message>
        <source>o gateway fechou a conexão</source>
        <translation>el gateway cerró la conexión</translation>
    </message>
    <message>
        <source>não é um endereço de gateway (rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA)</source>
        <translation>no es una dirección de gateway (rfc2217://HOST:PUERTO o raw+tcp://HOST:PUERTO)</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>falta el &apos;]&apos; de la dirección IPv6</translation>
    </message>
    <message>
        <source>falta a porta TCP do gateway, por exemplo %1</source>
        <translation>falta el puerto TCP del gateway, por ejemplo %1</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo rfc2217://[::1]:4001</source>
        <translation>una dirección IPv6 va entre corchetes, por ejemplo rfc2217://[::1]:4001</translation>
    </message>
    <message>
        <source>falta o nome ou endereço do gateway, por exemplo %1</source>
        <translation>falta el nombre o la dirección del gateway, por ejemplo %1</translation>
    </message>
    <message>
        <source>o nome do gateway tem caracteres que não cabem num nome de máquina</source>
        <translation>el nombre del gateway tiene caracteres que no caben en un nombre de host</translation>
    </message>
    <message>
        <source>a porta TCP deve ser um número de 1 a 65535, não &quot;%1&quot;</source>
        <translation>el puerto TCP debe ser un número de 1 a 65535, no &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>%1 e %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Adicionar à lista de geradores:
</source>
        <translation>Agregar a la lista de generadores:
</translation>
    </message>
    <message>
        <source>  %1, endereço %2
</source>
        <translation>  %1, dirección %2
</translation>
    </message>
    <message>
        <source>Nenhum gerador a adicionar.
</source>
        <translation>Ningún generador para agregar.
</translation>
    </message>
    <message>
        <source>Já na lista: endereço %1.
</source>
        <translation>Ya en la lista: dirección %1.
</translation>
    </message>
    <message>
        <source>Sem lugar (a lista tem cinco geradores): endereço %1.
</source>
        <translation>Sin lugar (la lista tiene cinco generadores): dirección %1.
</translation>
    </message>
    <message>
        <source>motivo desconhecido</source>
        <translation>motivo desconocido</translation>
    </message>
    <message>
        <source>o arquivo não é um arquivo de configurações legível</source>
        <translation>el archivo no es un archivo de configuración legible</translation>
    </message>
</context>
</TS>

#!/usr/bin/python3
# Writes a Calculator File of ROWS records that looks like a year of bookkeeping:
# two calculations of three numbers in eight rows, descriptions on three rows in
# eight. As the program writes it, unless "foreign": then as another program
# might (no blanks around " = ", results two decimals wide and off by 0.5), so
# that the first recalculation rewrites every result row.
#   make_tape.py ROWS FILE [foreign]
import sys
rows = int(sys.argv[1])
out = open(sys.argv[2], 'wb')
foreign = len(sys.argv) > 3
what=[b"Office supplies, north branch", b"Travel to the trade fair in Lyon", b"Quarterly rent, warehouse 4", b"Licence renewals for accounting"]
def rec(d,n,o): return d[:35].ljust(35)+n[:20].ljust(20)+o[:20].ljust(20)+b'\r'
buf=[]; r=0; k=0
while r<rows:
    s=0.0
    for i in range(3):
        if r>=rows: break
        cents=100000+(k*7919+i*104729)%9000000
        num=b"%d.%d%d"%(cents//100, cents%100//10, (cents%10)|1)
        s+=float(num)
        described = i==0 or (k%2==0 and i==1)
        d=what[(k+i)%4]+b' '+str(k).encode() if described else b''
        buf.append(rec(d,num,b" + " if i<2 else b""))
        r+=1
    if r<rows:
        res=(b"%.15g"%s)
        if foreign: res=b"%.2f"%(s+0.5)   # another program's spacing and a result that no longer matches
        buf.append(rec(b'', b" = " if not foreign else b"=", (b' '+res) if not foreign else res))
        r+=1
    k+=1
    if len(buf)>=100000:
        out.write(b''.join(buf)); buf=[]
out.write(b''.join(buf))
